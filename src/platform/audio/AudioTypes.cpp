/*
 * Enters the two audio components in the shared type registry under their class names, each paired
 * with Component.
 */
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"

namespace crusher {

void RegisterAudioTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<AudioSource, Component>("AudioSource");
    registry.Register<AudioListener, Component>("AudioListener");
}

}  // namespace crusher
