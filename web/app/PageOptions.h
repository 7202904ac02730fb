#pragma once
// What the page's address asks for:
// index.html?autoplay&profile=NAME&seed=N&frames=N&report&stage=S&reloadAs=S2. The address is outside input:
// a profile name becomes a folder, so only plain names are taken.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crusher {

struct PageOptions {
    static constexpr std::size_t kLongestProfile = 32;
    static constexpr int kMostFrames = 1'000'000;

    bool autoplay = false;            // the autoplay player plays, on a throw-away profile
    std::string profile = "default";  // the saved game's name in the browser's storage
    bool profileGiven = false;        // autoplay keeps a named profile's progress, as on desktop
    std::uint32_t seed = 1;
    // Plays this many frames on a fixed step, then stops (0: one frame, the start-up); -1: plays on.
    int frames = -1;
    bool report = false;           // sends the report to the page's server when the frames are done
    std::string stage = "played";  // the report's name
    std::string reloadAs;          // after reporting, loads the page again as this stage (empty: not)
};

// The options of a query string (with or without its leading '?'); nullopt with `problem` saying which
// parameter is wrong.
std::optional<PageOptions> ParsePageOptions(std::string_view query, std::string& problem);

// The query of the page that reports `stage` of the same profile right after start-up.
std::string ReloadQuery(const PageOptions& options);

}  // namespace crusher
