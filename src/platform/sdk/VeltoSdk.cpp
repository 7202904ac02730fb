/*
 * Keeps the flag and a list of function pointers in one shared instance. Initialise sets the flag
 * before calling the handlers in the order they were added; one added afterwards waits for the
 * next Initialise.
 */
#include "sdk/VeltoSdk.h"

#include <algorithm>

#include "sdk/SdkLog.h"

namespace crusher {

VeltoSdk& VeltoSdk::Instance() {
    static VeltoSdk sdk;
    return sdk;
}

void VeltoSdk::AddInitializedHandler(Handler handler) {
    handlers_.push_back(handler);
}

void VeltoSdk::RemoveInitializedHandler(Handler handler) {
    // A handler added twice needs removing twice.
    const auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end()) handlers_.erase(it);
}

void VeltoSdk::Initialise() {
    SdkLog::Call("Velto", "Initialise");
    initialised_ = true;
    const auto handlers = handlers_;  // a handler may remove itself
    for (Handler handler : handlers) handler();
}

void VeltoSdk::Reset() {
    initialised_ = false;
    handlers_.clear();
}

}  // namespace crusher
