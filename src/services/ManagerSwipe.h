#pragma once
// Swipe detection on the first touch: the distance from where it began to where it ended (or, with
// triggerSwipeAtMinLength, where it is now) in centimetres of the physical screen, classified into four
// or eight directions. Subscribers to OnSwipeDetected hear of swipes every frame; the IsSwiping*
// queries run detection on demand. The state is shared by the process; the detector created last
// supplies the settings.

#include <functional>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "services/Swipe.h"

namespace crusher {

class ManagerSwipe : public Behaviour {
  public:
    static constexpr const char* logTag = "ManagerSwipe";
    static constexpr float eightDirAngle = 0.906f;
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float defaultDPI = 72.0f;
    static constexpr float dpcmFactor = 2.54f;

    using OnSwipeDetectedHandler = std::function<void(Swipe swipeDirection, Vector2 swipeVelocity)>;
    using HandlerId = int;

    // Adding a handler turns per-frame detection on; removing any turns it off.
    static HandlerId AddOnSwipeDetected(OnSwipeDetectedHandler handler);
    static void RemoveOnSwipeDetected(HandlerId id);

    // The result of the last evaluation; runs no detection.
    static bool IsSwiping();
    static bool IsSwipingUp() { return IsSwipingDirection(Swipe::Up); }
    static bool IsSwipingDown() { return IsSwipingDirection(Swipe::Down); }
    static bool IsSwipingLeft() { return IsSwipingDirection(Swipe::Left); }
    static bool IsSwipingRight() { return IsSwipingDirection(Swipe::Right); }
    static bool IsSwipingUpLeft() { return IsSwipingDirection(Swipe::UpLeft); }
    static bool IsSwipingUpRight() { return IsSwipingDirection(Swipe::UpRight); }
    static bool IsSwipingDownLeft() { return IsSwipingDirection(Swipe::DownLeft); }
    static bool IsSwipingDownRight() { return IsSwipingDirection(Swipe::DownRight); }

    // The classification alone (exposed for its table of sectors).
    static Swipe GetSwipeDirByTouch(Vector2 currentSwipe);
    static float dpcm();
    static Vector2 swipeVelocity();
    static bool autoDetectSwipes();
    // Tests: forget the shared state (handlers included).
    static void ResetForTests();

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<ManagerSwipe>& type);

    float minSwipeLength = 0.5f;
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;
    // A build without touch input may read the primary mouse button instead.
    bool useMouse = false;

  private:
    static bool IsSwipingDirection(Swipe swipeDir);
    static void DetectSwipe();
    static bool GetTouchInput();
    static bool GetMouseInput();
    static bool IsDirection(Vector2 direction, Vector2 cardinalDirection);
};

}  // namespace crusher
