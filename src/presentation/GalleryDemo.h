#pragma once
// Keeps a gallery station moving on its own, so each component is seen at work without a player: it
// greys a row out and back, switches colour groups, sends icons flying, carries a box through a
// fading region, bends the grid, orbits the mask, steers with the joystick and scrolls the names.

#include "core/Behaviour.h"
#include "core/EnumTraits.h"
#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;

enum class GalleryAct {
    GreyWave,
    ColourGroups,
    FlyIcons,
    Trajectory,
    Fade,
    Bend,
    MaskOrbit,
    Steer,
    ScrollNames
};

template <>
struct EnumTraits<GalleryAct> {
    static constexpr std::array entries = {std::pair{GalleryAct::GreyWave, "GreyWave"},
                                           std::pair{GalleryAct::ColourGroups, "ColourGroups"},
                                           std::pair{GalleryAct::FlyIcons, "FlyIcons"},
                                           std::pair{GalleryAct::Trajectory, "Trajectory"},
                                           std::pair{GalleryAct::Fade, "Fade"},
                                           std::pair{GalleryAct::Bend, "Bend"},
                                           std::pair{GalleryAct::MaskOrbit, "MaskOrbit"},
                                           std::pair{GalleryAct::Steer, "Steer"},
                                           std::pair{GalleryAct::ScrollNames, "ScrollNames"}};
};

class GalleryDemo : public Behaviour {
  public:
    GalleryAct act = GalleryAct::GreyWave;
    // What the act works on: the row, the scheme, the mover, the fading box, the grid, the mask, the
    // joystick, the list content.
    Ref<SceneObject> subject;
    // The steered object (Steer) or the colour-switching root (ColourGroups).
    Ref<SceneObject> other;
    float period = 1.5f;

    void OnEnable() override;
    void Update() override;

    static void Reflect(TypeBuilder<GalleryDemo>& type);

  private:
    void Beat();
    void FillNames(SceneObject& content);
    float clock_ = 0.0f;
    int beats_ = 0;
    bool filled_ = false;
};

}  // namespace crusher
