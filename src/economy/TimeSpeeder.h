#pragma once
// Tap to boost: every tap on the play area plays a circle where the finger touched and runs the whole
// game at UpSpeed until speedDownDelay seconds of game time after the last tap.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Camera;
class ParticleEffect;

class TimeSpeeder : public Behaviour {
  public:
    // The tap handler, bound in the scene to the play area's click.
    void OnSpeederClick();
    TimedRoutine SpeedUp();

    static void Reflect(TypeBuilder<TimeSpeeder>& type);

  private:
    float UpSpeed = 2.0f;
    float speedDownDelay = 3.0f;
    RoutineHandle speedUpRoutine;
    Ref<Camera> FXCamera;
    Ref<ParticleEffect> circleFX;
};

}  // namespace crusher
