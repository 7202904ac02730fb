// The page's pointer and keys as the game's input: fingers, the mouse as finger 0, CSS pixels to drawing
// pixels, keys by their place on the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "input/WebInput.h"

namespace crusher {
namespace {

using Kind = InputEvent::Kind;
using Phase = WebInput::TouchPhase;

// Drains the input through Poll into a fresh vector. An event handed out once is not handed out
// again, so a test can call this midway to discard what came before and then count only what
// follows.
std::vector<InputEvent> Take(WebInput& input) {
    std::vector<InputEvent> events;
    input.Poll(events);
    return events;
}

class WebInputTest : public ::testing::Test {
  protected:
    // A 360×640 CSS canvas on a screen of two device pixels per CSS pixel.
    WebInputTest() { input.SetCanvasSize(360.0, 640.0, 720, 1280); }
    // GoogleTest builds a new fixture for each test, so no finger or key stays held from one test
    // to the next and ids start at 0 again.
    WebInput input;
};

TEST_F(WebInputTest, CssPixelsFromTheTopBecomeDrawingPixelsFromTheBottom) {
    input.OnTouch(Phase::Down, 7, 10.0, 40.0);
    const auto events = Take(input);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::TouchDown);
    // The page's own touch identifier, 7 here, does not reach the game; the first finger down gets
    // id 0.
    EXPECT_EQ(events[0].id, 0);
    EXPECT_FLOAT_EQ(events[0].position.x, 20.0f);
    // The y axis is flipped as well as scaled: 40 CSS pixels down is 80 drawing pixels from the
    // top, so 1280 - 80 = 1200 from the bottom.
    EXPECT_FLOAT_EQ(events[0].position.y, 1280.0f - 80.0f);
}

TEST_F(WebInputTest, FingersTakeTheLowestFreeIdsAndKeepThemUntilLifted) {
    input.OnTouch(Phase::Down, 100, 1.0, 1.0);
    input.OnTouch(Phase::Down, 200, 2.0, 2.0);
    input.OnTouch(Phase::Up, 100, 1.0, 1.0);
    // Finger 100 has given back id 0 while 200 still holds 1, so 300 takes 0 and 200 is not
    // renumbered.
    input.OnTouch(Phase::Down, 300, 3.0, 3.0);
    input.OnTouch(Phase::Move, 200, 4.0, 4.0);
    // An identifier with no matching press yields no event, which is why six calls give five
    // events.
    input.OnTouch(Phase::Up, 999, 0.0, 0.0);  // went down before the game listened
    const auto events = Take(input);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[2].kind, Kind::TouchUp);
    EXPECT_EQ(events[2].id, 0);
    EXPECT_EQ(events[3].id, 0) << "a lifted finger's id is free again";
    EXPECT_EQ(events[4].kind, Kind::TouchMove);
    EXPECT_EQ(events[4].id, 1);
}

TEST_F(WebInputTest, TheLeftButtonIsFingerZeroAndTheRightOneOnlyAMouseButton) {
    input.OnMouse(Kind::MouseDown, 0, 5.0, 5.0);
    input.OnTouch(Phase::Down, 1, 6.0, 6.0);
    input.OnMouse(Kind::MouseMove, 0, 7.0, 7.0);
    input.OnMouse(Kind::MouseUp, 0, 7.0, 7.0);
    input.OnMouse(Kind::MouseDown, 2, 8.0, 8.0);  // the page's right button
    // Only kind and id are compared, but in exact order: a mouse move comes before each press or
    // release, and the touch event comes before its matching button event.
    std::vector<std::pair<Kind, int>> seen;
    for (const InputEvent& e : Take(input)) seen.emplace_back(e.kind, e.id);
    const std::vector<std::pair<Kind, int>> expected{
        {Kind::MouseMove, 0}, {Kind::TouchDown, 0}, {Kind::MouseDown, 0},  // the press
        {Kind::TouchDown, 1},                                              // a finger beside it
        {Kind::MouseMove, 0}, {Kind::TouchMove, 0},                        // the drag
        {Kind::MouseMove, 0}, {Kind::TouchUp, 0},   {Kind::MouseUp, 0},    // the release
        {Kind::MouseMove, 0}, {Kind::MouseDown, 1},                        // right button: the game's 1
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(WebInputTest, HidingThePageLetsGoOfEverythingHeld) {
    input.OnMouse(Kind::MouseDown, 0, 1.0, 1.0);
    input.OnTouch(Phase::Down, 5, 1.0, 1.0);
    // Empties the queue of the presses, so the next Take holds only what CancelAll adds.
    Take(input);
    input.CancelAll();
    const auto events = Take(input);
    // One cancel is for the finger that the held left button stands for, the other for touch 5.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::TouchCancel);
    EXPECT_EQ(events[1].kind, Kind::TouchCancel);
    input.OnTouch(Phase::Up, 5, 1.0, 1.0);
    EXPECT_TRUE(Take(input).empty()) << "a cancelled finger's release is not reported again";
}

TEST_F(WebInputTest, KeysArePressedOnceWhateverTheRepeat) {
    input.OnKey(true, "Space", false);
    input.OnKey(true, "Space", true);
    input.OnKey(false, "Space", false);
    // A key the game has no code for yields no event, and neither does the repeat above, so four
    // calls leave one press and one release.
    input.OnKey(true, "MediaPlayPause", false);
    const auto events = Take(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Space);
    EXPECT_EQ(events[1].kind, Kind::KeyUp);
}

struct KeyName {
    const char* code;
    KeyCode key;
};

class WebInputKeys : public ::testing::TestWithParam<KeyName> {};

TEST_P(WebInputKeys, NamesTheKeyAtThatPlace) {
    EXPECT_EQ(WebInput::KeyOf(GetParam().code), GetParam().key);
}

// Besides valid codes, the list holds near misses that must give None: numbers just outside F1 to
// F12, a letter after F, an extra letter after KeyA, a lowercase letter and an empty string.
INSTANTIATE_TEST_SUITE_P(
    Codes, WebInputKeys,
    ::testing::Values(KeyName{"KeyA", KeyCode::A}, KeyName{"KeyZ", KeyCode::Z},
                      KeyName{"Digit0", KeyCode::Alpha0}, KeyName{"Digit9", KeyCode::Alpha9},
                      KeyName{"F1", KeyCode::F1}, KeyName{"F12", KeyCode::F12}, KeyName{"F13", KeyCode::None},
                      KeyName{"F0", KeyCode::None}, KeyName{"Fn", KeyCode::None},
                      KeyName{"NumpadEnter", KeyCode::Return}, KeyName{"Escape", KeyCode::Escape},
                      KeyName{"ArrowLeft", KeyCode::LeftArrow}, KeyName{"ShiftRight", KeyCode::RightShift},
                      KeyName{"KeyAB", KeyCode::None}, KeyName{"Keya", KeyCode::None},
                      KeyName{"", KeyCode::None}),
    [](const ::testing::TestParamInfo<KeyName>& info) {
        // GoogleTest needs a non-empty, unique name of letters, digits and underscores for each
        // case. The codes already fit, except the empty one, which is given a word instead.
        const std::string code = info.param.code;
        return code.empty() ? std::string("Empty") : code;
    });

}  // namespace
}  // namespace crusher
