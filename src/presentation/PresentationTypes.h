#pragma once

namespace crusher {

// Registers the presentation components that scenes may carry.
void RegisterPresentationTypes();

}  // namespace crusher
