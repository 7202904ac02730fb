/*
 * Reads the program's arguments into an Options value and holds the help text. ParseOptions looks
 * at the first word for a command, walks the rest from left to right with one shared index, and
 * then applies the defaults and checks that need the whole line. The first mistake ends parsing
 * with a message in the error and no options. Except for the range of numbers, values are stored
 * unchecked: whether a folder or file exists is found out by the code that uses it.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>

namespace crusher {

namespace {
// The number must fill the whole text: "12x" stops at the x and is refused, as are empty text, a
// leading space or plus sign, and a value too large for T. In the case of "12x" the 12 has already
// been stored in out, so a caller must give up on false. from_chars ignores the locale, so the
// decimal mark is a point everywhere.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
// "540x960"
bool LooksLikeSize(const std::string& text) {
    // Only a guess at what the argument is meant to be. "x960" and "540x" fail for a missing side;
    // "5x6x7" passes here and is refused later, when the numbers are parsed.
    const std::size_t x = text.find('x');
    if (x == 0 || x == std::string::npos || x + 1 == text.size()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == 'x' || (c >= '0' && c <= '9'); });
}
}  // namespace

// The numbers in this text are typed by hand, so a change of a default has to be repeated here:
// the 3600 s of balance and the 120 frames of --screenshot are set in ParseOptions, the 10 s of
// --timeline in kTimelineSeconds. The figure names at the end must match the members written by
// SessionSummary and AddGameSummary.
std::string UsageText() {
    return "Usage: crusher [options]\n"
           "       crusher --headless --seconds N [--seed S] [--autoplay] [--json] [options]\n"
           "       crusher prefs [--reset] [--profile DIR] [--resources DIR]\n"
           "       crusher replay FILE [--record] [--window] [--json]\n"
           "       crusher balance [--seeds N] [--seconds S] [--resources DIR] [--against DIR] [--out DIR]\n"
           "\n"
           "Plays Crusher in a window; where no display exists it says so and runs the headless simulation.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window, as fast as the machine allows, and print a summary\n"
           "  --seconds N        game seconds to run headless (default 60)\n"
           "  --seed S           seed of the random generator (default 1); the same seed gives the same run\n"
           "  --autoplay         press the HUD's buttons whenever they are enabled, as a player would\n"
           "  --json             print the headless summary as one JSON object\n"
           "  --fps N            frames per second of game time (default 60); in the window, a frame-rate "
           "cap\n"
           "  --window WxH       the window's size (default: a phone-shaped window fitted to the desktop)\n"
           "  --fullscreen       play full screen\n"
           "  --frames N         play N frames in the window, then quit\n"
           "  --screenshot FILE  after the frames of --frames (default 120), write the picture to FILE "
           "(PNG)\n"
           "  --scene NAME       the scene to load from resources/Scenes (default Main)\n"
           "  --profile DIR      the player's profile folder (saved game); default $XDG_DATA_HOME/crusher\n"
           "                     (--autoplay and the fallback without a window play on a temporary one)\n"
           "  --resources DIR    the resources folder; default: next to the program, else the source tree\n"
           "  --log-file FILE    also append every log line to FILE\n"
           "  --timeline FILE    headless: also write the summary every 10 game seconds to FILE (JSON "
           "lines)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "prefs lists every saved value of the profile, decrypted; prefs --reset deletes them.\n"
           "\n"
           "Every session in the window is kept as a replay in the profile's replays folder (the newest\n"
           "ten). replay plays one headless (--window: in the window) from a copy of the profile it started\n"
           "from, never the player's own, and checks it reaches the same state, frame for frame. --record\n"
           "plays its input again and rewrites the state it expects (after a deliberate change to the "
           "game).\n"
           "\n"
           "balance plays N seeds (default 32) of S game seconds (default 3600) with the autoplay player,\n"
           "one process per core, and writes report.html, runs.csv and timeline.csv into --out (default\n"
           "./balance). --against DIR plays the same seeds with a second resources folder and draws both.\n"
           "--jobs N caps the processes at once.\n"
           "\n"
           "The headless summary (one figure a line; --json gives the same as one object):\n"
           "  gameSeconds, frames, seed  what was run\n"
           "  objects            scene objects alive at the end: crushers, belt, HUD, effects, crushables\n"
           "  money, moneyPerSecond  the balance, and the HUD's money-per-second figure, at the end\n"
           "  incomeLevel, speedLevel  the two upgrade levels, 1 to 12\n"
           "  roster             the crushers, highest level first\n"
           "  spawned, launched  objects the belt made; throws from the launch pad\n"
           "  crushed            spawned objects that reached their crusher and began to be crushed\n"
           "  piecesCrushed      pieces of broken objects handed on to a crusher (not in crushed)\n"
           "  destroyedInMerges  crushed objects destroyed by a merge before they were paid\n"
           "  inPlay             spawned objects not yet crushed: on the belt, the pad or in flight\n"
           "  paid               rewards credited, objects and pieces alike (a payment lands up to\n"
           "                     half a second after the crush starts)\n"
           "  creditsTotal       the money those rewards brought, the income multiplier included\n"
           "  merges, purchases  merges finished; crushers bought\n"
           "  firstMergeSeconds, firstXLSeconds  game time of the first merge and of the first XL\n"
           "                     crusher; never (null in --json) when it did not happen\n"
           "  errorLines         error lines logged during the run; 0 in a healthy game\n";
}

// A flag given twice keeps its last value, so "--seed 1 --seed 2" plays seed 2.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, OptionsError& error) {
    Options options;
    std::size_t i = 0;
    // Recognised only as the first word. Everything after it is passed on unread, so even --help
    // and --profile are left to the prefs command.
    if (!arguments.empty() && arguments[0] == "prefs") {
        options.mode = Options::Mode::Prefs;
        options.prefsArguments.assign(arguments.begin() + 1, arguments.end());
        return options;
    }
    bool secondsGiven = false;
    // The mode is set before any flag is read because several branches below accept their flag
    // only in one mode; i starts at 1 to step over the command word.
    if (!arguments.empty() && (arguments[0] == "replay" || arguments[0] == "balance")) {
        options.mode = arguments[0] == "replay" ? Options::Mode::Replay : Options::Mode::Balance;
        i = 1;
    }
    // Moves the loop's own index onto the value, so the loop's ++i then steps past it: for "--seed
    // 7" at index 0, i becomes 1 here and 2 for the next turn. The next argument is taken whatever
    // it looks like, so "--profile --json" names a folder "--json".
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) {
            error.message = flag + " needs a value";
            return std::nullopt;
        }
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        // Refers to the element and not to the index, so it still names the flag in messages after
        // value() has moved i.
        const std::string& arg = arguments[i];
        // Ends parsing at once: arguments after it are not checked, while a mistake before it has
        // already been reported. --version works the same way.
        if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::Help;
            return options;
        }
        if (arg == "--version") {
            options.mode = Options::Mode::Version;
            return options;
        }
        if (arg == "--headless") {
            options.mode = Options::Mode::Headless;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--seconds") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            // The comparison also refuses "nan" and "inf".
            if (!ParseNumber(*text, options.seconds) || !(options.seconds >= 0.0) ||
                !(options.seconds <= Options::kMostSeconds)) {
                // Converted to a whole number because to_string would print a floating-point limit
                // with six decimals.
                error.message = "--seconds needs a number of seconds from 0 to " +
                                std::to_string(static_cast<long>(Options::kMostSeconds)) + ", not \"" +
                                *text + "\"";
                return std::nullopt;
            }
            // Noted apart from the value, since an explicit --seconds 60 cannot be told from the
            // default 60 by looking at the number.
            secondsGiven = true;
        } else if (arg == "--seed") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            if (!ParseNumber(*text, options.seed)) {
                error.message = "--seed needs a whole number from 0 to 4294967295, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--fps") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            // The lower limit matters beyond the message: RunHeadless divides by this number to
            // get the length of a frame.
            if (!ParseNumber(*text, options.fps) || options.fps < 1 || options.fps > 1000) {
                error.message = "--fps needs a whole number from 1 to 1000, not \"" + *text + "\"";
                return std::nullopt;
            }
            // Keeps an explicit --fps 60 distinct from the default 60, as in the window the flag
            // asks for a cap on the frame rate.
            options.fpsGiven = true;
        } else if (arg == "--window" && options.mode == Options::Mode::Replay &&
                   (i + 1 >= arguments.size() || !LooksLikeSize(arguments[i + 1]))) {
            // A replay in the window; a size may follow, as for play.
            options.window = true;
        } else if (arg == "--window") {
            // In replay mode this point is reached only when a size follows, as in "replay FILE
            // --window 540x960". The branch above takes a --window that stands last or comes
            // before something else, and leaves that next argument, perhaps the replay file, for
            // the following turn. That branch therefore has to stay ahead of this one.
            if (options.mode == Options::Mode::Replay) options.window = true;
            auto text = value(arg);
            if (!text) return std::nullopt;
            // Split at the first x, so "540x960x2" leaves "960x2" for the height, which
            // ParseNumber refuses. The limits are tested after both sides have parsed, on the
            // stored numbers.
            const auto x = text->find('x');
            if (x == std::string::npos || !ParseNumber(text->substr(0, x), options.windowWidth) ||
                !ParseNumber(text->substr(x + 1), options.windowHeight) || options.windowWidth < 64 ||
                options.windowHeight < 64 || options.windowWidth > 16384 || options.windowHeight > 16384) {
                error.message =
                    "--window needs a size such as 540x960 (64 to 16384 a side), not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--frames") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            // Zero is refused because the checks after the loop read 0 as --frames not given.
            if (!ParseNumber(*text, options.frames) || options.frames < 1) {
                error.message = "--frames needs a whole number of frames from 1, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.screenshot = *text;
        } else if (arg == "--scene") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.scene = *text;
        } else if (arg == "--profile") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.profile = *text;
        } else if (arg == "--resources") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.resources = *text;
        } else if (arg == "--log-file") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.logFile = *text;
        } else if (arg == "--timeline") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            options.timeline = *text;
        } else if (arg == "--record" && options.mode == Options::Mode::Replay) {
            // The mode is part of the branch's condition, so outside replay the flag drops through
            // to the unknown-argument message. The flags that belong to balance are kept to their
            // mode in the same way.
            options.record = true;
        } else if ((arg == "--seeds" || arg == "--jobs") && options.mode == Options::Mode::Balance) {
            auto text = value(arg);
            if (!text) return std::nullopt;
            // Both flags share one range check; the reference picks which member receives the
            // number, and arg puts the right name in the message.
            int& target = arg == "--seeds" ? options.seeds : options.jobs;
            if (!ParseNumber(*text, target) || target < 1 || target > 100000) {
                error.message = arg + " needs a whole number from 1 to 100000, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if ((arg == "--against" || arg == "--out") && options.mode == Options::Mode::Balance) {
            auto text = value(arg);
            if (!text) return std::nullopt;
            (arg == "--out" ? options.out : options.against) = *text;
        } else if (options.mode == Options::Mode::Replay && options.replayFile.empty() && !arg.empty() &&
                   arg[0] != '-') {
            // The first bare word is the file. A second one finds the name filled and is reported
            // as unknown. A word starting with a dash is never taken, so a file named that way has
            // to be written with a folder, as in "./-run".
            options.replayFile = arg;
        } else {
            error.message = "unknown argument \"" + arg + "\" (see crusher --help)";
            return std::nullopt;
        }
    }
    // Can be decided only after the loop, because the file may stand before, between or after the
    // flags.
    if (options.mode == Options::Mode::Replay && options.replayFile.empty()) {
        error.message = "replay needs the replay file to play (crusher replay FILE)";
        return std::nullopt;
    }
    // A balance run has its own default length; a given --seconds stays, even when it equals the
    // ordinary default of 60.
    if (options.mode == Options::Mode::Balance && !secondsGiven) options.seconds = 3600.0;
    // Checked at the end so that the order of the flags does not matter: "--frames 10 --headless"
    // is refused just like the reverse.
    if (options.mode == Options::Mode::Headless && (!options.screenshot.empty() || options.frames > 0)) {
        error.message = "--screenshot and --frames need the window; they do not go with --headless";
        return std::nullopt;
    }
    // A picture needs a frame at which it is taken, so without --frames the session is given 120,
    // which is 2 s at 60 frames a second. A number from --frames is kept. RunCommandLine relies on
    // this when it tests only the frames to tell whether a display is required.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 120;
    return options;
}

}  // namespace crusher
