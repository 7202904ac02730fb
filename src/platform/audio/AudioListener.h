#pragma once
// The ears of the scene (a component on the camera), and the master volume over every sound.

#include "core/Component.h"

namespace crusher {

class AudioListener : public Component {
  public:
    // 0 (silent) to 1; values outside are clamped.
    static float volume();
    static void volume(float value);
};

}  // namespace crusher
