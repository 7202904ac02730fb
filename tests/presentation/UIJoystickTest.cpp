/*
 * Checks an on-screen joystick: grabbing, dragging, clamping, release and start-up errors. Pointer
 * events only tell the joystick which finger acts; where the finger is comes from the scripted
 * input, so a press has to be in the input before the event is sent. The joystick remembers the
 * finger holding it in lastId and ignores the others until that one lets go. After release the
 * stick returns to the centre over several frames.
 */
#include "presentation/PresentationFixture.h"
#include "presentation/UIJoystick.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

// An overlay canvas (world units are pixels) with the base centred at (200, 200).
class JoystickTest : public PresentationTest {
  protected:
    JoystickTest() {
        Canvas& canvas = Make("Canvas").AddComponent<Canvas>();
        SceneObject& base = Make("Base", &canvas.transform());
        UIRect& baseRect = base.AddComponent<UIRect>();
        base.AddComponent<Image>();
        // With both anchors in the canvas's corner, the anchored position counts pixels from
        // there, which makes finger positions and the base directly comparable.
        baseRect.anchorMin({0, 0});
        baseRect.anchorMax({0, 0});
        baseRect.anchoredPosition({200, 200});
        SceneObject& centre = Make("Centre", &base.transform());
        centre.AddComponent<UIRect>();
        SceneObject& stick = Make("Stick", &base.transform());
        stick.AddComponent<Image>();
        joystick = &base.AddComponent<UIJoystick>();
        joystick->StickRect = Ref<UIRect>(stick.AddComponent<UIRect>());
        joystick->CenterReference = Ref<UIRect>(*centre.GetComponent<UIRect>());
        // The joystick checks its stick and canvas in its first frame, so this has to follow the
        // assignments above.
        Frames(1);
    }
    static PointerEventData Pointer(int id) {
        PointerEventData data;
        data.pointerId = id;
        return data;
    }
    // Finger `finger` down at `at` this frame, then the joystick told of it.
    void Hold(int finger, Vector2 at) {
        // The frame between the press and the event lets the input system take the press up, so
        // the joystick can already find the finger when OnPointerDown asks for it.
        input->Press(at, finger);
        Frames(1);
        joystick->OnPointerDown(Pointer(finger));
    }
    Vector3 Stick() const { return joystick->StickRect->transform().position(); }

    UIJoystick* joystick = nullptr;
};

TEST_F(JoystickTest, TheStickFollowsTheFingerWithinItsReachAndIsClampedBeyond) {
    EXPECT_FLOAT_EQ(joystick->radio(), 25.0f);
    struct Case {
        const char* name;
        Vector2 finger;
        float horizontal, vertical;
    };
    // The reach is 25 pixels and full deflection reads 5, so 5 pixels make 1. An offset of (10,
    // −10) gives (2, −2). An offset of (−100, −100) is shortened to length 25 along its direction,
    // about −17.68 on each axis, which reads −3.5355.
    const Case cases[] = {
        {"inside", {210, 190}, 2.0f, -2.0f},
        {"far right", {400, 200}, 5.0f, 0.0f},
        {"far down-left", {100, 100}, -3.5355f, -3.5355f},
    };
    for (const Case& c : cases) {
        Hold(0, c.finger);
        EXPECT_NEAR(joystick->Horizontal(), c.horizontal, 1e-3f) << c.name;
        EXPECT_NEAR(joystick->Vertical(), c.vertical, 1e-3f) << c.name;
        // Lets go completely, in the input and at the joystick; otherwise finger 0 would still
        // count as the holder when the next case presses.
        input->Release(0);
        Frames(1);
        joystick->OnPointerUp(Pointer(0));
    }
}

TEST_F(JoystickTest, ASecondFingerChangesNothingWhileTheFirstHolds) {
    Hold(0, {210, 200});
    const Vector3 held = Stick();
    // The second press runs a frame as well, so the comparison also shows that the held stick
    // doesn't drift while its own finger rests.
    Hold(1, {150, 150});
    joystick->OnDrag(Pointer(1));
    EXPECT_EQ(joystick->lastId, 0);
    ExpectNear(Stick(), held);
    joystick->OnPointerUp(Pointer(1));
    EXPECT_EQ(joystick->lastId, 0) << "only the holder's release frees the stick";
}

TEST_F(JoystickTest, ReleasedTheStickGlidesBackAndSnapsOntoTheCentre) {
    Hold(0, {220, 200});
    input->Release(0);
    Frames(1);
    joystick->OnPointerUp(Pointer(0));
    EXPECT_EQ(joystick->lastId, UIJoystick::kNoPointer);
    // The finger was 20 pixels out, so the glide starts near 20 / 5 = 4.
    float previous = joystick->Horizontal();
    Frames(3);
    EXPECT_LT(joystick->Horizontal(), previous) << "on its way back";
    EXPECT_GT(joystick->Horizontal(), 0.0f) << "gliding, not jumping";
    For(2.0f);
    EXPECT_FALSE(joystick->isFree);
    // An exact comparison on purpose: a glide that only approached the centre would leave a small
    // remainder, so the last step has to set the position outright.
    EXPECT_EQ(joystick->Horizontal(), 0.0f) << "exactly on the centre";
}

TEST_F(PresentationTest, AJoystickWithoutStickOrCanvasSaysSoAndSwitchesOff) {
    // This one lacks a canvas too, but the missing stick is what it must report. The second has a
    // stick and so gets as far as the canvas check.
    auto& noStick = Make("NoStick").AddComponent<UIJoystick>();
    SceneObject& lonely = Make("Lonely");
    auto& noCanvas = lonely.AddComponent<UIJoystick>();
    noCanvas.StickRect = Ref<UIRect>(Make("Stick", &lonely.transform()).AddComponent<UIRect>());
    Frames(1);
    EXPECT_FALSE(noStick.enabled());
    EXPECT_FALSE(noCanvas.enabled());
    EXPECT_TRUE(log.Contains("Please add the stick for joystick work!."));
    EXPECT_TRUE(log.Contains("Required at lest one canvas for joystick work.!"));
}

}  // namespace
}  // namespace crusher::test
