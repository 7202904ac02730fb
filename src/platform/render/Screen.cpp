/*
 * Keeps one process-wide set of screen values, read by the getters and changed by the setters,
 * with defaults until something sets them.
 */
#include "render/Screen.h"

#include <algorithm>

namespace crusher {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 0.0f;
    bool fullScreen = false;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
// Negative values become 0, the value that stands for an unknown density.
void Screen::dpi(float value) {
    State().dpi = std::max(0.0f, value);
}
bool Screen::fullScreen() {
    return State().fullScreen;
}

// Leaves the dpi as it was; only dpi() and Reset() change that.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& state = State();
    state.width = std::max(1, width);
    state.height = std::max(1, height);
    state.fullScreen = fullScreen;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace crusher
