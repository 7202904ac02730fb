#pragma once
// Marks a gear of a crusher template.

#include "core/Behaviour.h"

namespace crusher {

class Gear : public Behaviour {};

}  // namespace crusher
