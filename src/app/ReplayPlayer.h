#pragma once
// Plays a Replay back headless in this process: the profile it started from, its seed and screen, its
// frame lengths and input, and the autoplay player if it ran one. The caller points the profile at a
// fresh folder and the resources at the content first.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/Replay.h"

namespace crusher {

struct ReplayDivergence {
    ReplayCheckpoint expected;
    ReplayCheckpoint actual;
    std::int64_t agreedUntil = 0;  // frames after which the last checkpoint still matched
};

struct ReplayResult {
    Json summary = Json::object();
    std::vector<ReplayCheckpoint> checkpoints;   // taken where the replay has them
    std::optional<ReplayDivergence> divergence;  // the first checkpoint that differs
    std::size_t inputLeft = 0;                   // events never delivered
};

// Throws LoadError when the scene cannot load.
ReplayResult PlayReplay(const Replay& replay);

// "after frame 1230 (20.5 game seconds; it agreed at frame 1200): money 340, recorded 355; ..."
std::string DescribeDivergence(const ReplayDivergence& divergence);

}  // namespace crusher
