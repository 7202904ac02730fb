/*
 * Keeps one process-wide flag, off at first, behind a getter and setter.
 */
#include "presentation/DebugDrawing.h"

namespace crusher {

namespace {
bool shown = false;
}

bool DebugDrawing::enabled() {
    return shown;
}
void DebugDrawing::enabled(bool value) {
    shown = value;
}

}  // namespace crusher
