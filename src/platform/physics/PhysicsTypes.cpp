#include "core/PlatformTypes.h"

namespace crusher {

void RegisterPhysicsTypes() {}

}  // namespace crusher
