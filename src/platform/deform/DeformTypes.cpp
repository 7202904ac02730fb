#include "core/PlatformTypes.h"

namespace crusher {

void RegisterDeformTypes() {}

}  // namespace crusher
