#pragma once
// Marks where a push-notification integration belongs; its application id is in the configuration
// asset. It does nothing.

#include "core/Behaviour.h"

namespace crusher {

class ManagerOneSignal : public Behaviour {};

}  // namespace crusher
