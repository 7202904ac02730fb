/*
 * Feeds hand-built SDL events to SdlInput and compares the input events that come out with a list
 * of short strings, so that order, ids and positions are checked together. The helpers each build
 * one SDL event, Handle queues what it means, and Drain polls the queue and puts the result into
 * words. A parameterised suite checks the key mapping without any queue. The last test reaches the
 * same backend through the static Input class, where Update does the polling.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "input/Input.h"
#include "input/SdlInput.h"

namespace crusher {
namespace {

// Takes window units with y growing downwards, as SDL reports them. The which argument is the
// mouse's id, where SDL puts SDL_TOUCH_MOUSEID on mouse events it made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1. They scale straight
// to drawable pixels with no half-pixel shift: 0.25 of a width of 400 is 100. The default device
// is simply an id other than SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key-down that the system generated because the key is being held.
SDL_Event Key(bool down, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// One event as words: "TouchDown 0 (101,398)".
std::string Describe(const InputEvent& e) {
    // Indexed by the integer value of InputEvent::Kind, so the order here has to follow that enum.
    static const char* kinds[] = {"TouchDown", "TouchMove", "TouchUp", "TouchCancel", "MouseMove",
                                  "MouseDown", "MouseUp",   "KeyDown", "KeyUp"};
    std::string out = kinds[static_cast<int>(e.kind)];
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
        return out + " " + std::to_string(static_cast<int>(e.key));
    }
    out += " " + std::to_string(e.id);
    // Button and cancel events are shown with their id alone. A mouse button's position is already
    // visible in the MouseMove that precedes it.
    if (e.kind != InputEvent::Kind::MouseDown && e.kind != InputEvent::Kind::MouseUp &&
        e.kind != InputEvent::Kind::TouchCancel) {
        out += " (" + std::to_string(static_cast<int>(e.position.x)) + "," +
               std::to_string(static_cast<int>(e.position.y)) + ")";
    }
    return out;
}

// Polling also empties the queue, so a second Drain in the same test lists only what was handled
// since the first.
std::vector<std::string> Drain(SdlInput& input) {
    std::vector<InputEvent> events;
    input.Poll(events);
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(Describe(e));
    return out;
}

struct SdlInputTest : ::testing::Test {
    // A 200 x 400 window drawing into 400 x 800 pixels, as on a high-density screen.
    void SetUp() override { input.SetWindowSize(200, 400, 400, 800); }
    SdlInput input;
};

// Window points are taken at their centre, scaled by two and flipped: x 10 gives (10 + 0.5) * 2 =
// 21, and y 0 gives 800 - (0 + 0.5) * 2 = 799. Each button event first reports the mouse's
// position, then the touch, then the button.
TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroInDrawablePixelsFromTheBottom) {
    input.Handle(MouseButton(true, 10, 0));
    input.Handle(MouseMotion(50, 199));
    input.Handle(MouseButton(false, 50, 199));
    EXPECT_EQ(Drain(input),
              (std::vector<std::string>{"MouseMove 0 (21,799)", "TouchDown 0 (21,799)", "MouseDown 0",
                                        "MouseMove 0 (101,401)", "TouchMove 0 (101,401)",
                                        "MouseMove 0 (101,401)", "TouchUp 0 (101,401)", "MouseUp 0"}));
    // Moving without a button held is only the mouse.
    input.Handle(MouseMotion(0, 399));
    // The right button arrives as mouse button 1 and starts no touch; only the left one doubles as
    // a finger.
    input.Handle(MouseButton(true, 0, 399, SDL_BUTTON_RIGHT));
    EXPECT_EQ(Drain(input),
              (std::vector<std::string>{"MouseMove 0 (1,1)", "MouseMove 0 (1,1)", "MouseDown 1"}));
}

// SDL can report one physical action twice, as a touch and as a mouse event. Dropping the copies,
// recognised by their reserved ids, keeps a tap from counting as two touches.
TEST_F(SdlInputTest, EventsSdlMadeUpFromTheOtherDeviceAreIgnored) {
    input.Handle(MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(Drain(input).empty());
}

// SDL's finger ids can be arbitrary numbers, while the game sees small ones. Finger 901 gets 0 and
// 902 gets 1; once 901 lifts, 903 takes 0 while 902 keeps 1 for its later move.
TEST_F(SdlInputTest, FingersTakeTheLowestFreeIds) {
    input.Handle(Finger(SDL_FINGERDOWN, 901, 0.25f, 0.0f));
    input.Handle(Finger(SDL_FINGERDOWN, 902, 0.5f, 1.0f));
    input.Handle(Finger(SDL_FINGERUP, 901, 0.25f, 0.0f));
    input.Handle(Finger(SDL_FINGERDOWN, 903, 1.0f, 0.5f));  // reuses 0
    input.Handle(Finger(SDL_FINGERMOTION, 902, 0.5f, 0.75f));
    input.Handle(Finger(SDL_FINGERUP, 999, 0.0f, 0.0f));  // never seen going down
    EXPECT_EQ(Drain(input),
              (std::vector<std::string>{"TouchDown 0 (100,800)", "TouchDown 1 (200,0)", "TouchUp 0 (100,800)",
                                        "TouchDown 0 (400,400)", "TouchMove 1 (200,200)"}));
}

// The held left button occupies id 0, so the first real finger has to start at 1.
TEST_F(SdlInputTest, AFingerDoesNotTakeTheMousesTouch) {
    input.Handle(MouseButton(true, 10, 10));
    Drain(input);
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"TouchDown 1 (200,400)"}));
}

TEST_F(SdlInputTest, LosingFocusCancelsWhatIsHeld) {
    input.Handle(MouseButton(true, 10, 10));
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Drain(input);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(focus);
    // Both touches end as cancelled, not as released, so the game can tell an interruption from a
    // finished tap.
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"TouchCancel 1", "TouchCancel 0"}));
    input.Handle(MouseButton(false, 10, 10));  // the release after the cancel ends no touch
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"MouseMove 0 (21,779)", "MouseUp 0"}));
}

struct KeyCase {
    const char* name;
    SDL_Keycode sdl;
    KeyCode key;
};

// Cases read as their names in test listings.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyTest, MapsToTheGamesKey) {
    EXPECT_EQ(SdlInput::KeyOf(GetParam().sdl), GetParam().key);
}

// Some SDL keys fold onto one game key: keypad Enter becomes Return and the phone's back button
// becomes Escape. A key without a game equivalent gives None.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyTest,
                         ::testing::Values(KeyCase{"Letter", SDLK_q, KeyCode::Q},
                                           KeyCase{"Digit", SDLK_7, KeyCode::Alpha7},
                                           KeyCase{"F1", SDLK_F1, KeyCode::F1},
                                           KeyCase{"F12", SDLK_F12, KeyCode::F12},
                                           KeyCase{"Arrow", SDLK_LEFT, KeyCode::LeftArrow},
                                           KeyCase{"KeypadEnter", SDLK_KP_ENTER, KeyCode::Return},
                                           KeyCase{"PhoneBack", SDLK_AC_BACK, KeyCode::Escape},
                                           KeyCase{"Shift", SDLK_RSHIFT, KeyCode::RightShift},
                                           KeyCase{"Unnamed", SDLK_PRINTSCREEN, KeyCode::None}),
                         [](const auto& c) { return std::string(c.param.name); });

// The repeated press and the unmapped key produce no event at all, which leaves one down and one
// up. The 32 is the integer value of the space bar's KeyCode.
TEST_F(SdlInputTest, KeysWithoutRepeatsOrUnnamedKeys) {
    input.Handle(Key(true, SDLK_SPACE));
    input.Handle(Key(true, SDLK_SPACE, 1));
    input.Handle(Key(true, SDLK_PRINTSCREEN));
    input.Handle(Key(false, SDLK_SPACE));
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"KeyDown 32", "KeyUp 32"}));
}

TEST(SdlInputThroughInput, AClickIsATouchAndTheMouseButton) {
    auto input = std::make_shared<SdlInput>();
    input->SetWindowSize(100, 100, 100, 100);
    // Input holds its backend statically, so the test keeps its own pointer to feed events and
    // detaches the backend at the end for the tests that follow.
    Input::SetBackend(input);
    input->Handle(MouseButton(true, 20, 30));
    // Handled events become visible to the game only after an Update, and the phases describe what
    // happened since the one before.
    Input::Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // At a scale of one, the half-pixel shift shows as a fraction: 100 - 30.5 = 69.5.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 69.5f);
    input->Handle(MouseButton(false, 20, 30));
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::SetBackend(nullptr);
}

}  // namespace
}  // namespace crusher
