#pragma once

namespace crusher {

// Registers every component type, the engine's and the game's, so scene files can name them.
void RegisterGameTypes();

}  // namespace crusher
