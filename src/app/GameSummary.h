#pragma once
// The headless run's report of the game: money, the roster, the upgrade levels and what happened on the
// field.

#include "core/Json.h"

namespace crusher {

class Scene;

// Adds the game's figures to `summary`.
void AddGameSummary(Scene& scene, Json& summary);

// Objects the belt spawned that are alive and not yet in a crusher (the pieces of broken ones aside).
int CrushablesInPlay(const Scene& scene);

}  // namespace crusher
