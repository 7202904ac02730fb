#pragma once

namespace crusher {

// Registers the crusher field's behaviours with the type registry.
void RegisterFieldTypes();

}  // namespace crusher
