#pragma once
// The command line of the crusher program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crusher {

struct Options {
    // Longer headless runs are a typo, not a plan (a million game seconds take hours).
    static constexpr double kMostSeconds = 1'000'000.0;
    enum class Mode { Play, Headless, Prefs, Replay, Balance, Help, Version };
    Mode mode = Mode::Play;
    double seconds = 60.0;   // game seconds for a headless run
    std::uint32_t seed = 1;  // the shared random generator's seed
    bool autoplay = false;   // press the HUD's buttons as a player would
    bool json = false;       // print the headless summary as one JSON object
    int fps = 60;            // frames per second of game time (headless) or the frame-rate cap (window)
    bool fpsGiven = false;   // --fps was given: the window caps its frame rate even where vsync works
    // The window: its size in screen units (0: fitted to the desktop), and full screen.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // Plays this many frames in the window, then quits (0: until the window closes); with a screenshot
    // file, writes the last picture there first.
    int frames = 0;
    std::filesystem::path screenshot;
    std::string scene = "Main";
    std::filesystem::path profile;    // empty: the default profile folder
    std::filesystem::path resources;  // empty: found next to the executable or in the source tree
    std::filesystem::path logFile;
    std::filesystem::path timeline;  // headless: a summary every 10 game seconds, one JSON object a line
    // replay FILE [--record] [--window]
    std::filesystem::path replayFile;
    bool record = false;
    bool window = false;
    // balance [--seeds N] [--against DIR] [--out DIR] [--jobs N]
    int seeds = 32;
    std::filesystem::path against;
    std::filesystem::path out = "balance";
    int jobs = 0;                             // 0: one per core
    std::vector<std::string> prefsArguments;  // what follows "prefs"
};

struct OptionsError {
    std::string message;
};

// Parses argv[1..]; an error names the offending argument.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, OptionsError& error);

std::string UsageText();

}  // namespace crusher
