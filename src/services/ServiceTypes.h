#pragma once

namespace crusher {

// Registers the services' behaviours (ads, analytics, sound, swipe, pool) with the type registry.
void RegisterServiceTypes();

}  // namespace crusher
