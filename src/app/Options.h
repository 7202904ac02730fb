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
    enum class Mode { Play, Headless, Prefs, Help, Version };
    Mode mode = Mode::Play;
    double seconds = 60.0;   // game seconds for a headless run
    std::uint32_t seed = 1;  // the shared random generator's seed
    bool autoplay = false;   // press the HUD's buttons as a player would
    bool json = false;       // print the headless summary as one JSON object
    int fps = 60;            // frames per second of game time (headless) or the frame-rate cap (window)
    std::string scene = "Main";
    std::filesystem::path profile;    // empty: the default profile folder
    std::filesystem::path resources;  // empty: found next to the executable or in the source tree
    std::filesystem::path logFile;
    std::vector<std::string> prefsArguments;  // what follows "prefs"
};

struct OptionsError {
    std::string message;
};

// Parses argv[1..]; an error names the offending argument.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, OptionsError& error);

std::string UsageText();

}  // namespace crusher
