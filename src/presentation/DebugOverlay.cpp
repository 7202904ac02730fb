/*
 * Holds its own process-wide flag, off at first and independent of DebugDrawing's.
 */
#include "presentation/DebugOverlay.h"

namespace crusher {

namespace {
bool overlayOn = false;
}

bool DebugOverlay::enabled() {
    return overlayOn;
}
void DebugOverlay::enabled(bool value) {
    overlayOn = value;
}

}  // namespace crusher
