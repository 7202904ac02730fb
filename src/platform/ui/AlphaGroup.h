#pragma once
// Fades a UI element and everything under it together.

#include "core/Component.h"

namespace crusher {

class AlphaGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void alpha(float value) { alpha_ = value; }

private:
    float alpha_ = 1.0f;
};

}  // namespace crusher
