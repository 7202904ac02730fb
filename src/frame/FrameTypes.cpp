#include "frame/FrameTypes.h"

namespace crusher {

// The frame's behaviours join here as they are added (the maintainer, localisation, responsive UI).
void RegisterFrameTypes() {}

}  // namespace crusher
