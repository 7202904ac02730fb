#pragma once
// A stand-in player for headless runs: presses the HUD's buttons through their click handlers whenever
// they are enabled: a merge first, then a new crusher, then the cheaper of the two upgrades.
// At most one press a frame, as a hand would.

namespace crusher {

class Scene;

class Autoplay {
  public:
    // One frame's decision; true when a press happened.
    static bool Step(Scene& scene);
};

}  // namespace crusher
