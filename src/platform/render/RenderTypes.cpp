#include "core/PlatformTypes.h"

namespace crusher {

void RegisterRenderTypes() {}

}  // namespace crusher
