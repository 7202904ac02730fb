#pragma once

namespace crusher {

// Registers the economy's behaviours with the type registry.
void RegisterEconomyTypes();

}  // namespace crusher
