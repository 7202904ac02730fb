/*
 * Opens SDL's haptics lazily: both public methods call Open, which does its work once, and then go
 * by whether haptic_ is set.
 */
#include "device/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "io/Log.h"

namespace crusher {

SdlHaptics::~SdlHaptics() {
    // The device must close before its subsystem shuts down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Open() {
    if (opened_) return;
    // Set before trying, so a failure is neither retried nor logged again.
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("#Haptics: no haptic subsystem (") + SDL_GetError() + "); vibration is off");
        return;
    }
    ownsSubsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        if (!candidate) continue;
        if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
            haptic_ = candidate;
        } else {
            SDL_HapticClose(candidate);
        }
    }
    if (!haptic_) Log::Info("#Haptics: no device that can vibrate; vibration is off");
}

bool SdlHaptics::hasVibrator() {
    Open();
    return haptic_ != nullptr;
}

void SdlHaptics::Vibrate(int milliseconds) {
    Open();
    // Negative lengths are dropped because -1 cast to Uint32 would be 4294967295, SDL's value for
    // endless.
    if (!haptic_ || milliseconds <= 0) return;
    SDL_HapticRumblePlay(haptic_, 1.0f, static_cast<Uint32>(milliseconds));
}

}  // namespace crusher
