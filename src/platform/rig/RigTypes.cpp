#include "core/PlatformTypes.h"

namespace crusher {

void RegisterRigTypes() {}

}  // namespace crusher
