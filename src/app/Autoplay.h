#pragma once
// A stand-in player for headless runs: presses the HUD's buttons through their click handlers whenever
// they are enabled: a merge first, then a new crusher, then the cheaper of the two upgrades.
// At most one press a frame, as a hand would; a press that changed nothing is not repeated until the
// balance on screen changes.

#include <string>

namespace crusher {

class Scene;

class Autoplay {
  public:
    // One frame's decision; true when a press happened.
    bool Step(Scene& scene);

  private:
    std::string refusedAt_;  // the balance shown when a press last changed nothing
};

}  // namespace crusher
