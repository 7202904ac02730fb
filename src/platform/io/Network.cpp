/*
 * Tells whether some network is present, trying its sources in a fixed order: the override, then
 * either the browser's online flag or a scan of the interface list. The system paths answer only
 * local network or none, so the carrier value comes out only when an override sets it.
 */
#include "io/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace crusher {

namespace {
std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}
}  // namespace

NetworkReachability Network::reachability() {
    if (Override()) return *Override();
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser says whether it is online.
    // clang-format off
    const bool online = EM_ASM_INT({ return typeof navigator === "undefined" || navigator.onLine ? 1 : 0; }) != 0;
    // clang-format on
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // getifaddrs may list an interface that has no address; such an entry does not count as a
        // network.
        if (!entry->ifa_addr) continue;
        const unsigned flags = entry->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

void Network::OverrideReachability(std::optional<NetworkReachability> value) {
    Override() = value;
}

}  // namespace crusher
