/*
 * Answers language, memory, battery and processor questions by asking SDL on every call, and
 * screen questions through CurrentScreen. That one returns the reported size if there is one, so
 * after SetScreen or SetResolution SDL's display is no longer consulted.
 */
#include "device/SdlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace crusher {

namespace {
// "tr", "tr_TR", "tr-TR.UTF-8" → "tr"; "C" and "POSIX" name no language.
std::string LanguageOf(const char* locale) {
    // Stops at the first non-letter; two or three letters pass, so "en-US" gives "en" and "C"
    // gives an empty string.
    std::string code;
    for (const char* c = locale; c && *c && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    if (code.size() < 2 || code.size() > 3 || code == "posix") return {};
    return code;
}
}  // namespace

std::string SdlDevice::systemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = locales && locales[0].language ? LanguageOf(locales[0].language) : std::string();
    // One call frees the whole list, strings included, so the language must be copied before this.
    SDL_free(locales);
    return language;
}

int SdlDevice::systemMemoryMB() const {
    return SDL_GetSystemRAM();
}

int SdlDevice::batteryPercent() const {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    return state == SDL_POWERSTATE_NO_BATTERY || state == SDL_POWERSTATE_UNKNOWN ? -1 : percent;
}

int SdlDevice::processorCount() const {
    return SDL_GetCPUCount();
}

SdlDevice::Screen SdlDevice::CurrentScreen() const {
    if (reported_) return *reported_;
    Screen screen{kHeadlessWidth, kHeadlessHeight, kHeadlessDpi};
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            screen.width = mode.w;
            screen.height = mode.h;
        }
        float diagonal = 0.0f;
        // A failed query means unknown, 0, rather than the headless density.
        screen.dpi = SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 ? diagonal : 0.0f;
    }
    return screen;
}

int SdlDevice::screenWidth() const {
    return CurrentScreen().width;
}
int SdlDevice::screenHeight() const {
    return CurrentScreen().height;
}
float SdlDevice::dpi() const {
    return CurrentScreen().dpi;
}

void SdlDevice::SetResolution(int width, int height, bool fullScreen) {
    // Read before reported_ is replaced, so the density known so far carries over.
    const float density = CurrentScreen().dpi;
    reported_ = Screen{std::max(width, 1), std::max(height, 1), density};
    if (resolutionHandler_) resolutionHandler_(reported_->width, reported_->height, fullScreen);
}

// Stores the size without calling the handler; an omitted dpi keeps the present one.
void SdlDevice::SetScreen(int width, int height, std::optional<float> dpi) {
    const float density = dpi.value_or(CurrentScreen().dpi);
    reported_ = Screen{width, height, density};
}

void SdlDevice::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
    resolutionHandler_ = std::move(handler);
}

}  // namespace crusher
