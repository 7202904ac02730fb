#pragma once
// Whether the internet can be reached at all, as cheaply as the platform can tell: a phone reports its
// carrier or local network; the desktop looks for a network interface that is up and not a loopback.
// It only says a network exists, not that it leads anywhere: the maintainer's connectivity check asks.

#include <optional>

namespace crusher {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
  public:
    static NetworkReachability reachability();
    // Tests fix the answer (std::nullopt asks the system again).
    static void OverrideReachability(std::optional<NetworkReachability> value);
};

}  // namespace crusher
