#pragma once
// One step of UtilScript::ChainMethod: wait `delay` seconds of game time, then run `action`.

#include <functional>

namespace crusher {

struct ChainableMethod {
    float delay = 0.0f;
    std::function<void()> action;
};

}  // namespace crusher
