/*
 * Answers a tap with an effect at the touched point and a temporary change of the global time
 * scale, timed by one restartable routine.
 */
#include "economy/TimeSpeeder.h"

#include "core/Transform.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/ParticleEffect.h"

namespace crusher {

void TimeSpeeder::OnSpeederClick() {
    const Vector3 tap = Input::mousePosition();
    const Vector3 world = FXCamera->ScreenToWorldPoint({tap.x, tap.y, 0.0f});
    circleFX->transform().position(world + Vector3(0.0f, 0.0f, 1.0f));
    circleFX->Play();
    // Stopping a routine that already ended does nothing.
    StopRoutine(speedUpRoutine);
    // The handle is kept so the next tap can stop this routine. With a delay of 3, taps at game
    // seconds 0 and 2 end the boost at 5; an unstopped first routine would end it at 3.
    speedUpRoutine = StartRoutine(SpeedUp());
}

TimedRoutine TimeSpeeder::SpeedUp() {
    Time::timeScale(UpSpeed);
    co_await WaitForSeconds{speedDownDelay};
    Time::timeScale(1.0f);
}

void TimeSpeeder::Reflect(TypeBuilder<TimeSpeeder>& type) {
    type.Field("UpSpeed", &TimeSpeeder::UpSpeed)
        .Field("speedDownDelay", &TimeSpeeder::speedDownDelay)
        .Field("FXCamera", &TimeSpeeder::FXCamera)
        .Field("circleFX", &TimeSpeeder::circleFX)
        .Method("OnSpeederClick", &TimeSpeeder::OnSpeederClick);
}

}  // namespace crusher
