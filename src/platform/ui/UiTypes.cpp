#include "core/PlatformTypes.h"

namespace crusher {

void RegisterUiTypes() {}

}  // namespace crusher
