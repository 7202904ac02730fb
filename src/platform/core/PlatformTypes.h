#pragma once
// Registers every engine component type with the type registry, so scene files can name them.
// Each folder registers its own types; RegisterPlatformTypes calls them all and is safe to call again.

namespace crusher {

void RegisterPlatformTypes();

void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAudioTypes();
void RegisterPhysicsTypes();
void RegisterRigTypes();
void RegisterDeformTypes();
void RegisterPathsTypes();

}  // namespace crusher
