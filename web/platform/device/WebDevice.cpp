#include "device/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace crusher {

namespace {

// "tr", "tr-TR" → "tr"; anything else names no language.
std::string LanguageOf(const char* tag) {
    std::string code;
    for (const char* c = tag; c && *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

}  // namespace

std::string WebDevice::systemLanguage() const {
    // emscripten_run_script_string keeps the text until its next call, so it is copied at once.
    const char* tag = emscripten_run_script_string(
        "typeof navigator !== 'undefined' && navigator.language ? navigator.language : ''");
    return LanguageOf(tag);
}

int WebDevice::systemMemoryMB() const {
    // navigator.deviceMemory is in GB and rounded (0.25 .. 8); browsers without it are taken for 2 GB phones.
    const int megabytes = emscripten_run_script_int(
        "typeof navigator !== 'undefined' && navigator.deviceMemory ? navigator.deviceMemory * 1024 : 2048");
    return std::max(megabytes, 256);
}

void WebDevice::SetResolution(int width, int height, bool /*fullScreen*/) {
    screen_.width = std::max(width, 1);
    screen_.height = std::max(height, 1);
}

void WebDevice::SetScreen(int width, int height, std::optional<float> dpi) {
    screen_.width = std::max(width, 1);
    screen_.height = std::max(height, 1);
    if (dpi) screen_.dpi = *dpi;
}

}  // namespace crusher
