/*
 * Checks how queued input events turn into per-frame touch, mouse and key states. Tests queue
 * events on a scripted back end, tick the scene so that they are polled, and then read the static
 * Input functions. Changes such as a press or release last one frame, so each tick moves the
 * expected answers on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/Scene.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"

namespace crusher {
namespace {

struct InputTest : ::testing::Test {
    void SetUp() override { input = ScriptedInput::Install(); }
    void TearDown() override {
        // Input keeps its state in statics, so the back end and the multi-touch setting are reset
        // for the tests that follow.
        Input::SetBackend(nullptr);
        Input::multiTouchEnabled(true);
    }
    // Frame by frame: the phase of finger 0 (or "none").
    std::vector<std::string> Phases(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // The tick comes before the reading, so events queued before the call show up in the
            // first entry.
            scene.Tick(1.0f / 60);
            if (Input::touchCount() == 0) {
                out.push_back("none");
                continue;
            }
            // Indexed by the numeric value of the touch phase, so the order must match that enum.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            out.push_back(names[static_cast<int>(Input::GetTouch(0).phase)]);
        }
        return out;
    }

    Scene scene;
    std::shared_ptr<ScriptedInput> input;
};

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    input->Press({100, 200});
    EXPECT_EQ(Phases(2), (std::vector<std::string>{"Began", "Stationary"}));
    input->Move({130, 240});
    EXPECT_EQ(Phases(2), (std::vector<std::string>{"Moved", "Stationary"}));
    input->Move({140, 240});
    scene.Tick(1.0f / 60);
    // Measured from the position of the last move: 140 - 130 = 10 in x, nothing in y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    input->Release();
    // An ended touch stays readable for one frame and is then gone, after which asking for it
    // throws.
    EXPECT_EQ(Phases(2), (std::vector<std::string>{"Ended", "none"}));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);

    input->Press({5, 5});
    EXPECT_EQ(Phases(1), (std::vector<std::string>{"Began"}));
    input->Cancel();
    EXPECT_EQ(Phases(2), (std::vector<std::string>{"Canceled", "none"}));
}

TEST_F(InputTest, ATapWithinOnePollStillBeginsAndEnds) {
    // A back end may report a press and a release between two frames.
    input->Press({50, 60});
    // Both events arrive in one poll, but the end is held back a frame so that readers see Began
    // first.
    input->Release();
    EXPECT_EQ(Phases(3), (std::vector<std::string>{"Began", "Ended", "none"}));
    input->Tap({50, 60});
    EXPECT_EQ(Phases(3), (std::vector<std::string>{"Began", "Ended", "none"}));
}

TEST_F(InputTest, EveryReaderInAFrameSeesTheSameTransitions) {
    // Queues press and release together: the key reads as down in the first frame, up in the
    // second and idle in the third.
    input->PressKey(KeyCode::F);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F)) << "reading again in the frame changes nothing";
    EXPECT_TRUE(Input::GetKey(KeyCode::F));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
    EXPECT_FALSE(Input::GetKey(KeyCode::F));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F));
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TheFirstFingerDrivesTheMouse) {
    // Arrival order decides, not the id: finger 7 came first, so it is touch 0 and moves the
    // mouse.
    input->Press({300, 400}, 7);
    input->Press({10, 10}, 8);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
    Input::multiTouchEnabled(false);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 1) << "only the first finger without multi-touch";
    // Lifting that finger is also the release of mouse button 0.
    input->Release(7);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseButtonsAndOddQueries) {
    input->Click({20, 30}, 1);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::anyKeyDown()) << "a button counts as a key";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Unknown buttons and negative key codes read as not pressed instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-3)));
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, ANewBackEndStartsWithNothingHeld) {
    input->KeyDown(KeyCode::Space);
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input = ScriptedInput::Install();
    // Installing a back end clears held keys at once, without waiting for a tick.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Advancing by hand, as code without a running scene does.
    input->KeyDown(KeyCode::A);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

}  // namespace
}  // namespace crusher
