/*
 * Turns a press and its end point into at most one reported swipe. Update, while automatic
 * detection is on, and the direction queries all call DetectSwipe, which copies the settings,
 * reads mouse or touch, measures the drag and classifies it. The input readers return true when
 * there is an end point to measure. A press clears swipeEnded and a recognised swipe sets it, so
 * the result holds until the input readers next return false. Everything is kept in one Shared
 * object, which the static methods reach through State().
 */
#include "services/ManagerSwipe.h"

#include <cstdio>

#include "core/EnumTraits.h"
#include "device/Device.h"
#include "frame/UtilScript.h"
#include "input/Input.h"

namespace crusher {

namespace {
struct Shared {
    // Tested in this order: the axes before the diagonals.
    std::vector<std::pair<Swipe, Vector2>> cardinalDirections{
        {Swipe::Up, CardinalDirection::Up},
        {Swipe::Down, CardinalDirection::Down},
        {Swipe::Right, CardinalDirection::Right},
        {Swipe::Left, CardinalDirection::Left},
        {Swipe::UpRight, CardinalDirection::UpRight},
        {Swipe::UpLeft, CardinalDirection::UpLeft},
        {Swipe::DownRight, CardinalDirection::DownRight},
        {Swipe::DownLeft, CardinalDirection::DownLeft},
    };
    // Handlers are paired with an id because std::function objects cannot be compared with one
    // another for removal.
    std::vector<std::pair<ManagerSwipe::HandlerId, ManagerSwipe::OnSwipeDetectedHandler>> handlers;
    ManagerSwipe::HandlerId nextHandler = 1;
    Vector2 swipeVelocity{0.0f};
    // Pixels per centimetre: 72 / 2.54 is about 28.3 until Awake puts in the device's value.
    float dpcm = ManagerSwipe::defaultDPI / ManagerSwipe::dpcmFactor;
    float swipeStartTime = 0.0f;
    float swipeEndTime = 0.0f;
    bool autoDetectSwipes = false;
    bool swipeEnded = false;
    Swipe swipeDirection = Swipe::None;
    Vector2 firstPressPos{0.0f};
    Vector2 secondPressPos{0.0f};
    Ref<ManagerSwipe> instance;
    // The settings of the last detector, kept after it is gone so the queries still work.
    float minSwipeLength = 0.5f;
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;
    bool useMouse = false;
};

// Built on first use, so the static methods work before any detector has woken.
Shared& State() {
    static Shared shared;
    return shared;
}

// Copied again at each detection, so a setting changed on the detector counts from the next one.
// With no detector the last values stay.
void ReadSettings(Shared& s) {
    if (!s.instance) return;
    s.minSwipeLength = s.instance->minSwipeLength;
    s.triggerSwipeAtMinLength = s.instance->triggerSwipeAtMinLength;
    s.useEightDirections = s.instance->useEightDirections;
    s.useMouse = s.instance->useMouse;
}

std::string Fixed2(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}
}  // namespace

ManagerSwipe::HandlerId ManagerSwipe::AddOnSwipeDetected(OnSwipeDetectedHandler handler) {
    Shared& s = State();
    const HandlerId id = s.nextHandler++;
    s.handlers.emplace_back(id, std::move(handler));
    s.autoDetectSwipes = true;
    return id;
}

void ManagerSwipe::RemoveOnSwipeDetected(HandlerId id) {
    Shared& s = State();
    std::erase_if(s.handlers, [id](const auto& entry) { return entry.first == id; });
    s.autoDetectSwipes = false;
}

bool ManagerSwipe::IsSwiping() {
    return State().swipeDirection != Swipe::None;
}

// A query can itself complete a swipe and so call the handlers. Further queries in the same frame
// find swipeEnded set and see the same direction.
bool ManagerSwipe::IsSwipingDirection(Swipe swipeDir) {
    DetectSwipe();
    return State().swipeDirection == swipeDir;
}

float ManagerSwipe::dpcm() {
    return State().dpcm;
}
Vector2 ManagerSwipe::swipeVelocity() {
    return State().swipeVelocity;
}
bool ManagerSwipe::autoDetectSwipes() {
    return State().autoDetectSwipes;
}

void ManagerSwipe::ResetForTests() {
    State() = Shared{};
}

void ManagerSwipe::Awake() {
    Shared& s = State();
    s.instance = Ref<ManagerSwipe>(this);
    float dpi = Device::Current().dpi();
    // A screen that reports no usable density gets the default, which also keeps DetectSwipe from
    // dividing by zero.
    if (dpi <= 0.0f) dpi = defaultDPI;
    s.dpcm = dpi / dpcmFactor;
}

void ManagerSwipe::Update() {
    if (State().autoDetectSwipes) DetectSwipe();
}

void ManagerSwipe::DetectSwipe() {
    Shared& s = State();
    ReadSettings(s);
    // False covers no touch, the frame of the press itself and, unless triggerSwipeAtMinLength is
    // set, the whole drag before release. The direction of a swipe found at release therefore
    // lasts only while the release is being reported.
    if (!(s.useMouse ? GetMouseInput() : GetTouchInput())) {
        s.swipeDirection = Swipe::None;
        return;
    }
    if (s.swipeEnded) return;
    const Vector2 currentSwipe = s.secondPressPos - s.firstPressPos;
    // At 72 dpi a drag of 20 pixels is about 0.71 cm and passes the default minimum of 0.5 cm; one
    // of 10 pixels is about 0.35 cm and does not.
    const float lengthCm = glm::length(currentSwipe) / s.dpcm;
    if (lengthCm < s.minSwipeLength) {
        if (!s.triggerSwipeAtMinLength) s.swipeDirection = Swipe::None;
        return;
    }
    s.swipeEndTime = Time::time();
    // The pixel vector times the duration, as the detector has always reported it.
    s.swipeVelocity = currentSwipe * (s.swipeEndTime - s.swipeStartTime);
    s.swipeDirection = GetSwipeDirByTouch(currentSwipe);
    // Set before the handlers run: a handler that asks for a direction enters DetectSwipe again
    // and must return early there, or it would report the same swipe without end.
    s.swipeEnded = true;
    if (s.handlers.empty()) return;
    UtilScript::Log(logTag, "OnSwipeDetected. Direction: " + EnumName(s.swipeDirection) + ", Velocity: (" +
                                Fixed2(s.swipeVelocity.x) + ", " + Fixed2(s.swipeVelocity.y) + ")");
    const auto handlers = s.handlers;  // a handler may unsubscribe
    for (const auto& [id, handler] : handlers) handler(s.swipeDirection, s.swipeVelocity);
}

bool ManagerSwipe::GetTouchInput() {
    Shared& s = State();
    if (Input::touchCount() == 0) return false;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            s.firstPressPos = touch.position;
            s.swipeStartTime = Time::time();
            s.swipeEnded = false;
            return false;
        case TouchPhase::Ended:
            s.secondPressPos = touch.position;
            return true;
        default:
            // A finger still down gives an end point only when swipes may trigger before release.
            if (!s.triggerSwipeAtMinLength) return false;
            s.secondPressPos = touch.position;
            return true;
    }
}

bool ManagerSwipe::GetMouseInput() {
    Shared& s = State();
    const Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        s.firstPressPos = Vector2(pointer.x, pointer.y);
        s.swipeStartTime = Time::time();
        s.swipeEnded = false;
        return false;
    }
    if (Input::GetMouseButtonUp(0)) {
        s.secondPressPos = Vector2(pointer.x, pointer.y);
        return true;
    }
    if (s.triggerSwipeAtMinLength) s.secondPressPos = Vector2(pointer.x, pointer.y);
    return s.triggerSwipeAtMinLength;
}

Swipe ManagerSwipe::GetSwipeDirByTouch(Vector2 currentSwipe) {
    // This method can be called without DetectSwipe, so it fetches useEightDirections for itself.
    ReadSettings(State());
    const float length = glm::length(currentSwipe);
    // A drag of almost no length becomes the zero vector, whose dot products are all 0, so no
    // direction matches and the result is None.
    const Vector2 normalised = length > 0.00001f ? currentSwipe / length : Vector2(0.0f);
    // The first match wins, so the table's order decides. A drag at 45° up and right scores about
    // 0.71 against Up. With four directions that passes 0.5 and gives Up; with eight it fails
    // 0.906, and UpRight matches later with about 1.41.
    for (const auto& [swipe, vector] : State().cardinalDirections) {
        if (IsDirection(normalised, vector)) return swipe;
    }
    return Swipe::None;
}

bool ManagerSwipe::IsDirection(Vector2 direction, Vector2 cardinalDirection) {
    // The thresholds are compared with a dot product, not an angle. Against an axis it is the
    // cosine, so 0.906 allows about 25° to either side and 0.5 allows 60°.
    const float threshold = State().useEightDirections ? eightDirAngle : fourDirAngle;
    return direction.x * cardinalDirection.x + direction.y * cardinalDirection.y > threshold;
}

void ManagerSwipe::Reflect(TypeBuilder<ManagerSwipe>& type) {
    type.Field("minSwipeLength", &ManagerSwipe::minSwipeLength)
        .Field("triggerSwipeAtMinLength", &ManagerSwipe::triggerSwipeAtMinLength)
        .Field("useEightDirections", &ManagerSwipe::useEightDirections)
        .Field("useMouse", &ManagerSwipe::useMouse);
}

}  // namespace crusher
