#include "app/CommandLine.h"

#include <cstdlib>
#include <iostream>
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
#include "core/Application.h"
#include "core/Random.h"
#include "frame/FixCultureRuntime.h"
#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

namespace {
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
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

    Resources::SetRoot(Resources::Locate(argc > 0 ? argv[0] : "crusher", options->resources));
    if (!options->profile.empty()) Application::persistentDataPath(options->profile);
    if (!options->logFile.empty() && !Log::SetFile(options->logFile)) {
        std::cerr << "crusher: cannot open the log file " << options->logFile << '\n';
        return 1;
    }
    Random::InitState(options->seed);
    RegisterGameTypes();
    HeadlessHooks::Instance().autoplay = {
        [player = std::make_shared<Autoplay>()](Scene& scene) { player->Step(scene); }};
    HeadlessHooks::Instance().summary = {AddGameSummary};

    switch (options->mode) {
        case Options::Mode::Prefs:
            return RunPrefsCommand(options->prefsArguments);
        case Options::Mode::Play:
            std::cerr << (HasDisplay() ? "crusher: this build has no window player yet; "
                                       : "crusher: no display found; ")
                      << "running the headless simulation with autoplay instead\n";
            options->autoplay = true;
            return RunHeadless(*options, std::cout, std::cerr);
        case Options::Mode::Headless:
            return RunHeadless(*options, std::cout, std::cerr);
        case Options::Mode::Replay:
            return RunReplayCommand(*options, std::cout, std::cerr);
        case Options::Mode::Balance:
            return RunBalanceCommand(*options, std::cout, std::cerr);
        default:
            return 0;
    }
}

}  // namespace crusher
