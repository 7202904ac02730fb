/*
 * Turns a command line into one run of the program and its exit status. Help and version are
 * answered first; then the resources root, profile folder, log file, random seed, component types
 * and headless hooks are set, in that order, because the modes that follow read them as shared
 * state. Play tries a window and falls back to the headless simulation when no display opens. Both
 * ways of playing first pass through UseDemoProfile, which may move saving to a temporary folder.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BalanceCommand.h"
#include "app/GameSummary.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/TemporaryProfile.h"
#include "app/WindowPlayer.h"
#include "core/Application.h"
#include "core/Random.h"
#include "frame/FixCultureRuntime.h"
#include "frame/GlobalScriptableObject.h"
#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

namespace {
// Only a first guess from the environment: a variable that is set but empty counts as unset, and
// opening the window can still fail after a true answer.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A driver named outright (SDL's offscreen one, say) needs no display server.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

// The configuration asset holds what every saved value needs; without it nothing can be read or saved.
std::optional<std::string> StartUpProblem() {
    // A missing file comes back as null while one that cannot be loaded throws; both end as text,
    // so the caller has a single failure to print. Nullopt means the game can start.
    try {
        if (!Resources::LoadOrThrow<GlobalScriptableObject>("GlobalData"))
            return "GlobalData.json: the file does not exist under " + Resources::Root().string();
    } catch (const LoadError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// A stand-in player spends money, so unless a profile is named autoplay plays on a throw-away one. False
// when no such profile can be made.
bool UseDemoProfile(const Options& options, std::optional<TemporaryProfile>& demo) {
    // True here means there is nothing to prepare: a person is playing, or the profile was named
    // and has already been set by RunCommandLine.
    if (!options.autoplay || !options.profile.empty()) return true;
    try {
        demo.emplace();
    } catch (const std::exception& failure) {
        std::cerr << "crusher: " << failure.what() << '\n';
        return false;
    }
    Application::persistentDataPath(demo->folder());
    std::cerr << "crusher: autoplay plays on a temporary profile (" << demo->folder().string()
              << "), so your saved game is not touched; give --profile DIR to keep its progress\n";
    return true;
}

int RunHeadlessSafely(const Options& options) {
    // Declared here rather than inside UseDemoProfile because the saved-data path points into its
    // folder, so it has to last until RunHeadless returns.
    std::optional<TemporaryProfile> demo;
    if (!UseDemoProfile(options, demo)) return 2;
    return RunHeadless(options, std::cout, std::cerr);
}

// Plays in a window; false in `opened` when no display can be opened, so the caller can play headless.
int PlayInWindow(const Options& options, bool& opened) {
    // Declared before the player, so it is destroyed after it and the folder outlasts everything
    // the player does on the way out.
    std::optional<TemporaryProfile> demo;
    if (!UseDemoProfile(options, demo)) return 2;
    WindowPlayer player(options);
    std::string problem;
    switch (player.Open(problem)) {
        case WindowPlayer::OpenResult::Opened:
            opened = true;
            if (options.autoplay) player.beforeFrame = HeadlessHooks::Instance().autoplay;
            return player.Play(std::cerr);
        case WindowPlayer::OpenResult::NoContext:
            // Set although no game was shown: a display exists but lacks the needed OpenGL, so
            // status 2 is final and the caller must not go on to the headless fallback.
            opened = true;
            std::cerr << "crusher: cannot create an OpenGL 3.3 context (" << problem
                      << "); the game needs OpenGL 3.3. Use --headless to play without a window.\n";
            return 2;
        case WindowPlayer::OpenResult::NoDisplay:
            break;
    }
    opened = false;
    std::cerr << "crusher: cannot open a window (" << problem << ")\n";
    return 2;
}
}  // namespace

int RunCommandLine(int argc, char** argv) {
    // Before anything parses or prints a number.
    FixCultureRuntime::FixCulture();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    OptionsError error;
    auto options = ParseOptions(arguments, error);
    if (!options) {
        std::cerr << "crusher: " << error.message << '\n';
        return 1;
    }
    // Answered before resources, profile or log are touched, so both work on a machine where the
    // game itself could not start.
    switch (options->mode) {
        case Options::Mode::Help:
            std::cout << UsageText();
            return 0;
        case Options::Mode::Version:
            std::cout << "crusher " << CRUSHER_VERSION << '\n';
            return 0;
        default:
            break;
    }

    // The overload with an error code does not throw; a path that cannot be examined is reported
    // like one that does not exist.
    std::error_code missing;
    if (!options->resources.empty() && !std::filesystem::is_directory(options->resources, missing)) {
        std::cerr << "crusher: the resources folder " << options->resources << " does not exist\n";
        return 2;
    }
    // Has to come before StartUpProblem, which loads GlobalData from this root.
    Resources::SetRoot(Resources::Locate(argc > 0 ? argv[0] : "crusher", options->resources));
    if (!options->profile.empty()) Application::persistentDataPath(options->profile);
    if (!options->logFile.empty() && !Log::SetFile(options->logFile)) {
        std::cerr << "crusher: cannot open the log file " << options->logFile << '\n';
        return 1;
    }
    // Seeded before any mode loads a scene, so random draws made while loading are repeatable too.
    Random::InitState(options->seed);
    RegisterGameTypes();
    // Assigned rather than appended, so a second call would not make two players act in each
    // frame. The shared pointer lets copies of the hook, such as the one given to WindowPlayer,
    // drive the same Autoplay object.
    HeadlessHooks::Instance().autoplay = {
        [player = std::make_shared<Autoplay>()](Scene& scene) { player->Step(scene); }};
    HeadlessHooks::Instance().summary = {AddGameSummary};

    // Prefs receives its arguments unparsed, --resources among them, so the root set above need
    // not be the one it will use; the check is left out for it.
    if (options->mode != Options::Mode::Prefs) {
        if (const auto problem = StartUpProblem()) {
            std::cerr << "crusher: cannot start: " << *problem << '\n';
            return 2;
        }
    }

    switch (options->mode) {
        case Options::Mode::Prefs:
            return RunPrefsCommand(options->prefsArguments);
        case Options::Mode::Play: {
            if (HasDisplay()) {
                bool opened = false;
                const int status = PlayInWindow(*options, opened);
                if (opened) return status;
            }
            // Covers --screenshot as well, since ParseOptions gives it 120 frames when --frames is
            // absent.
            if (options->frames > 0) {
                std::cerr << "crusher: no display found; --frames and --screenshot need one (try Xvfb, or "
                             "SDL_VIDEODRIVER=offscreen)\n";
                return 2;
            }
            std::cerr << "crusher: no display found; running the headless simulation with autoplay instead\n";
            // Set before RunHeadlessSafely, so the fallback also gets a temporary profile unless
            // --profile was given.
            options->autoplay = true;
            return RunHeadlessSafely(*options);
        }
        case Options::Mode::Headless:
            return RunHeadlessSafely(*options);
        case Options::Mode::Replay:
            return RunReplayCommand(*options, std::cout, std::cerr);
        case Options::Mode::Balance:
            return RunBalanceCommand(*options, std::cout, std::cerr);
        default:
            return 0;
    }
}

}  // namespace crusher
