#pragma once
// Runs the game without a window on a fixed frame interval, as fast as the machine allows, and reports
// what happened.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/Options.h"
#include "core/Json.h"

namespace crusher {

class Scene;

// Game code adds its own figures to the summary and its own player to --autoplay through these hooks.
struct HeadlessHooks {
    // Called every frame before the scene ticks when --autoplay is given.
    std::vector<std::function<void(Scene&)>> autoplay;
    // Called once at the end; adds members to the summary object.
    std::vector<std::function<void(Scene&, Json&)>> summary;
    static HeadlessHooks& Instance();
};

// The summary of a session: its clock, seed and objects, what the summary hooks add, and the error lines
// logged since `errorsBefore` (the log's count once the scene had loaded).
Json SessionSummary(Scene& scene, std::uint32_t seed, std::size_t errorsBefore);

// --timeline writes the session summary every this many game seconds, one JSON object a line.
inline constexpr int kTimelineSeconds = 10;

// Returns the exit status: 0, or 2 when the scene cannot be loaded.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// Writes a summary as "key: value" lines, in its order.
void WriteSummaryText(const Json& summary, std::ostream& out);

}  // namespace crusher
