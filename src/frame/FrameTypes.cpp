#include "frame/FrameTypes.h"

namespace crusher {

void RegisterFrameTypes() {}

}  // namespace crusher
