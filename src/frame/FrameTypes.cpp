#include "frame/FrameTypes.h"

#include "frame/FixCultureRuntime.h"

namespace crusher {

void RegisterFrameTypes() {
    // Start-up runs this before the first scene loads: the moment to make the process culture-neutral.
    FixCultureRuntime::FixCulture();
}

}  // namespace crusher
