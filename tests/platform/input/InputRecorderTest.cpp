// A recorded session of input, played back, gives the game the same input frame for frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scene.h"
#include "input/Input.h"
#include "input/InputPlayback.h"
#include "input/InputRecorder.h"
#include "input/ScriptedInput.h"

namespace crusher {
namespace {

// What a reader sees in one frame, as text; frames where nothing reads leave the events for later.
std::string Observe(bool read) {
    if (!read) return "-";
    std::string seen = std::to_string(Input::touchCount());
    for (const Touch& touch : Input::touches()) {
        seen += " f" + std::to_string(touch.fingerId) + "@" +
                std::to_string(static_cast<int>(touch.position.x)) + "," +
                std::to_string(static_cast<int>(touch.position.y)) + ":" +
                std::to_string(static_cast<int>(touch.phase));
    }
    seen += Input::GetMouseButtonDown(0) ? " down" : "";
    seen += Input::GetKeyDown(KeyCode::Space) ? " space" : "";
    seen += Input::GetKey(KeyCode::Escape) ? " esc" : "";
    return seen;
}

// Frames 0..11; frames 3 and 7 do not read the input.
bool Reads(int frame) {
    return frame != 3 && frame != 7;
}

struct InputRecorderTest : ::testing::Test {
    void TearDown() override { Input::SetBackend(nullptr); }
};

TEST_F(InputRecorderTest, PlaybackDeliversWhatTheRecordedSessionSawFrameByFrame) {
    auto script = ScriptedInput::Install();
    auto recorder = InputRecorder::Install();
    ASSERT_EQ(recorder->inner(), script);
    std::vector<std::string> live;
    {
        Scene scene;
        for (int frame = 0; frame < 12; ++frame) {
            // What the script queues now arrives at the next poll.
            if (frame == 1) script->Tap({100, 200});
            if (frame == 2) script->Press({10, 20}, 1);
            if (frame == 3) script->Move({30, 40}, 1);  // read only in frame 4
            if (frame == 5) script->Release(1);
            if (frame == 6) script->PressKey(KeyCode::Space);
            if (frame == 7) script->KeyDown(KeyCode::Escape);
            if (frame == 9) script->KeyUp(KeyCode::Escape);
            recorder->SetFrame(frame);
            scene.Tick(1.0f / 60);
            live.push_back(Observe(Reads(frame)));
        }
    }
    ASSERT_FALSE(recorder->recorded().empty());
    // Events are stamped with the frame that polled them: the move queued in frame 3 is seen in frame 4.
    bool moveInFrame4 = false;
    for (const RecordedInput& r : recorder->recorded())
        moveInFrame4 |= r.event.kind == InputEvent::Kind::TouchMove && r.frame == 4;
    EXPECT_TRUE(moveInFrame4);

    auto playback = InputPlayback::Install(recorder->recorded());
    std::vector<std::string> replayed;
    {
        Scene scene;
        for (int frame = 0; frame < 12; ++frame) {
            playback->SetFrame(frame);
            scene.Tick(1.0f / 60);
            replayed.push_back(Observe(Reads(frame)));
        }
    }
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(playback->remaining(), 0u);
}

TEST_F(InputRecorderTest, WithoutABackEndNothingIsRecordedOrDelivered) {
    Input::SetBackend(nullptr);
    auto recorder = InputRecorder::Install();
    Scene scene;
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(recorder->recorded().empty());
}

}  // namespace
}  // namespace crusher
