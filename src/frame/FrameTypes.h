#pragma once

namespace crusher {

// Registers the application frame's behaviours with the type registry.
void RegisterFrameTypes();

}  // namespace crusher
