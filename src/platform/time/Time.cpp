/*
 * Each call looks up the current scene's clock again, so results follow a scene change and nothing
 * is cached here. The plain time and delta getters switch to the fixed-step values while a physics
 * step runs, and the other getters ignore that flag.
 */
#include "time/Time.h"

#include <stdexcept>

#include "core/Scene.h"

namespace crusher {

namespace {
Clock& ActiveClock() {
    return Scene::Current().clock();
}
}  // namespace

float Time::time() {
    const Clock& c = ActiveClock();
    // Narrowing loses precision as the clock grows: from 131072 s on, neighbouring floats are 1/64
    // s apart.
    return static_cast<float>(c.inFixedTimeStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() {
    const Clock& c = ActiveClock();
    return c.inFixedTimeStep ? c.fixedTime : c.time;
}
float Time::deltaTime() {
    const Clock& c = ActiveClock();
    return c.inFixedTimeStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(ActiveClock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return ActiveClock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return ActiveClock().fixedDeltaTime;
}
void Time::fixedDeltaTime(float seconds) {
    // The negated test also refuses NaN, and throwing before the write keeps the old step.
    if (!(seconds > 0.0f)) throw std::invalid_argument("Time.fixedDeltaTime must be positive");
    ActiveClock().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(ActiveClock().fixedTime);
}
float Time::timeScale() {
    return ActiveClock().timeScale;
}
void Time::timeScale(float scale) {
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time.timeScale cannot be negative");
    ActiveClock().timeScale = scale;
}
std::int64_t Time::frameCount() {
    return ActiveClock().frameCount;
}
bool Time::inFixedTimeStep() {
    return ActiveClock().inFixedTimeStep;
}

}  // namespace crusher
