#include "core/PlatformTypes.h"

namespace crusher {

void RegisterAudioTypes() {}

}  // namespace crusher
