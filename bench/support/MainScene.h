#pragma once
// The main scene as a player's first start makes it, for the benchmarks that measure the game itself.

#include <filesystem>
#include <memory>

#include "app/SceneHost.h"

namespace crusher::bench {

// Loads the main scene on a fresh profile (emptied first) with the shared generator seeded with 1 and the
// mesh deformation's work off (it is measured on its own). The game's types and the source tree's
// resources are set up on the first call.
std::unique_ptr<SceneHost> StartMainScene(const std::filesystem::path& profile);

}  // namespace crusher::bench
