/*
 * Runs small scripts in the page to look for navigator.vibrate and call it; each pulse looks again
 * first, and a negative length becomes 0.
 */
#include "device/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace crusher {

bool WebHaptics::hasVibrator() {
    return emscripten_run_script_int("typeof navigator !== 'undefined' && 'vibrate' in navigator ? 1 : 0") !=
           0;
}

void WebHaptics::Vibrate(int milliseconds) {
    if (!hasVibrator()) return;
    const std::string call = "navigator.vibrate(" + std::to_string(std::max(milliseconds, 0)) + ")";
    emscripten_run_script(call.c_str());
}

}  // namespace crusher
