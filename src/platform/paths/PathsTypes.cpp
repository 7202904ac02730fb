#include "core/PlatformTypes.h"

namespace crusher {

void RegisterPathsTypes() {}

}  // namespace crusher
