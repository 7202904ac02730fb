/*
 * Exercises screen capture to numbered PNG files and the pointer-following hand used for
 * recordings. The capture tests install a backend that only queues read-back callbacks, so each
 * test decides when a picture arrives and whether it failed, then reads the files back from the
 * profile folder. The hand tests feed simulated mouse and key input, let frames pass, and check
 * the position and scale of the hand's rectangle.
 */
#include <filesystem>
#include <fstream>

#include "io/Files.h"
#include "presentation/AsyncCapture.h"
#include "presentation/PresentationFixture.h"
#include "presentation/RecorderHand.h"
#include "render/RenderBackend.h"
#include "tween/Tween.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

// Read-backs that complete when the test says, with a picture whose bottom-left pixel is numbered.
class DeferredCapture final : public RenderBackend {
  public:
    void Render(Scene&) override {}
    void RequestScreenCapture(std::function<void(TextureRef)> done) override {
        pending.push_back(std::move(done));
    }
    // Completes the oldest request: with a 4 × 2 picture marked `mark`, or as failed.
    void CompleteOldest(std::uint8_t mark, bool fail = false) {
        // The callback leaves the list before it runs, so one that requests another capture can
        // append to pending without disturbing the entry being called.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        if (fail) return done(nullptr);
        auto picture = std::make_shared<Texture>(4, 2);
        picture->SetPixel(0, 0, {mark, 0, 0, 255});
        // The row above gets a different colour, so a picture written upside down would show blue
        // at the bottom left instead of the mark.
        picture->SetPixel(0, 1, {0, 0, 200, 255});
        done(picture);
    }
    std::vector<std::function<void(TextureRef)>> pending;
};

class AsyncCaptureTest : public PresentationTest {
  protected:
    AsyncCaptureTest() : backend(std::make_shared<DeferredCapture>()) { RenderBackend::Install(backend); }
    // The backend is global, so it is taken out again here; otherwise the next test would still
    // have this one installed.
    ~AsyncCaptureTest() override { RenderBackend::Install(nullptr); }

    static Color32 BottomLeft(const std::filesystem::path& file) {
        Texture picture(1, 1);
        const auto bytes = Files::ReadAllBytes(file);
        // A missing or undecodable file yields a default Color32 instead of ending the test, and
        // the caller's comparison shows the mismatch.
        if (!bytes || !picture.LoadImage(*bytes)) return {};
        return picture.GetPixel(0, 0);
    }

    std::shared_ptr<DeferredCapture> backend;
};

TEST_F(AsyncCaptureTest, OneCaptureASecondNumberedInTheOrderReadBacksComplete) {
    auto& capture = Make("Recorder").AddComponent<AsyncCapture>();
    For(0.9f);
    EXPECT_TRUE(backend->pending.empty());
    // 0.9 + 2.2 = 3.1 seconds in all, which passes the marks at one, two and three seconds and so
    // gives three requests, although none has completed yet.
    For(2.2f);
    ASSERT_EQ(backend->pending.size(), 3u) << "one request each second, none waiting for another";

    backend->CompleteOldest(10);
    // A failed read-back uses up no number: marks 10 and 30 become test0.png and test1.png, and
    // iterator ends at 2 after three requests.
    backend->CompleteOldest(0, /*fail=*/true);
    backend->CompleteOldest(30);
    // The files are written apart from the callback, so wait before looking at iterator or the
    // folder.
    capture.WaitForWrites();
    EXPECT_EQ(capture.iterator, 2);
    EXPECT_TRUE(log.Contains("GPU readback error detected."));

    const auto folder = profile.folder() / "Test";
    EXPECT_EQ(AsyncCapture::Folder(), folder) << "under the profile, never the working directory";
    EXPECT_EQ(BottomLeft(folder / "test0.png"), (Color32{10, 0, 0, 255}));
    EXPECT_EQ(BottomLeft(folder / "test1.png"), (Color32{30, 0, 0, 255}));
    EXPECT_FALSE(std::filesystem::exists(folder / "test2.png"));
}

TEST_F(AsyncCaptureTest, AFailedWriteKeepsItsNumberForTheNextCapture) {
    // A file where the folder should be makes every write fail.
    { std::ofstream(profile.folder() / "Test") << "in the way"; }
    auto& capture = Make("Recorder").AddComponent<AsyncCapture>();
    Frames(1);
    capture.Capture();
    backend->CompleteOldest(1);
    capture.WaitForWrites();
    EXPECT_EQ(capture.iterator, 0);
    EXPECT_TRUE(log.Contains("test0.png: the file could not be written"));

    // With the obstacle gone the folder can be made. iterator was still 0, so the second capture
    // takes the name test0.png that the failed one did not use.
    std::filesystem::remove(profile.folder() / "Test");
    capture.Capture();
    backend->CompleteOldest(2);
    capture.WaitForWrites();
    EXPECT_EQ(capture.iterator, 1);
    EXPECT_EQ(BottomLeft(profile.folder() / "Test" / "test0.png"), (Color32{2, 0, 0, 255}));
}

TEST_F(AsyncCaptureTest, ReadBacksStillOnTheirWayAreWrittenAfterTheRecorderGoes) {
    auto& capture = Make("Recorder").AddComponent<AsyncCapture>();
    Frames(1);
    capture.Capture();
    // The recorder goes while its request is still queued. The callback must therefore keep alive
    // whatever it needs for writing, since it cannot rely on the component.
    Destroy(capture.sceneObject());
    Frames(1);
    backend->CompleteOldest(7);
    backend->pending.clear();  // the last holder of the writer lets go: it finishes, then stops
    EXPECT_EQ(BottomLeft(profile.folder() / "Test" / "test0.png"), (Color32{7, 0, 0, 255}));
}

class RecorderHandTest : public PresentationTest {
  protected:
    RecorderHandTest() {
        hand = &Make("Recorder").AddComponent<RecorderHand>();
        input->MouseMove({100.0f, 200.0f});
        Frames(1);
    }
    UIRect& Rect() { return *hand->handRect; }
    void Key(KeyCode key) {
        input->PressKey(key);
        Frames(2);
    }
    RecorderHand* hand = nullptr;
};

TEST_F(RecorderHandTest, TheHandIsAnOverlayImageThatFollowsThePointer) {
    SceneObject* canvas = scene.Find("HandCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Need<Canvas>(*canvas).sortingOrder(), 9999);
    EXPECT_FALSE(hand->handImage->raycastTarget());
    EXPECT_EQ(Rect().sizeDelta(), Vector2(48.0f, 64.0f));
    Frames(1);
    // 24 and 32 are half of the 48 × 64 size. With a further 20 taken off x, the pointer at (100,
    // 200) puts the hand at (104, 168).
    ExpectNear(Rect().anchoredPosition(), {100.0f + 24.0f - 20.0f, 200.0f - 32.0f});
}

TEST_F(RecorderHandTest, TheLoopStopsFollowingAndAPressStopsTheLoop) {
    input->MouseMove({10.0f, 20.0f});
    Key(KeyCode::T);
    input->MouseMove({300.0f, 400.0f});
    Key(KeyCode::I);
    ExpectNear(hand->mousePos2, {300.0f, 400.0f});
    Key(KeyCode::P);
    EXPECT_FALSE(hand->followMousePos);
    input->MouseMove({900.0f, 900.0f});
    For(0.1f);
    const Vector2 looping = Rect().anchoredPosition();
    // The points have x = 10 and x = 300, and the limits add a margin of 0.1. A hand still
    // following the pointer would be near 900 and fail.
    EXPECT_LT(looping.x, 300.1f) << "on the way between the two points, not at the pointer";
    EXPECT_GT(looping.x, 9.9f);

    input->MouseDown(0);
    Frames(1);
    // Taken after the frame that handles the press, so any movement during the next 0.3 seconds
    // would mean that the loop is still running. The button stays down, which keeps the scale at
    // 0.85.
    const Vector2 held = Rect().anchoredPosition();
    For(0.3f);
    ExpectNear(Rect().anchoredPosition(), held);
    ExpectNear(Vector2(Rect().transform().localScale()), {0.85f, 0.85f}, 1e-3f);

    Key(KeyCode::M);
    EXPECT_TRUE(hand->followMousePos);
}

TEST_F(RecorderHandTest, ABrokenPictureIsReportedAndTheHandStaysAway) {
    auto& broken = Make("Broken").AddComponent<RecorderHand>();
    // Replaced before the first frame, in time for the component to try it. A picture it cannot
    // use makes it log the problem and disable itself.
    broken.handImageBase64 = "bm90IGEgcGljdHVyZQ==";
    Frames(1);
    EXPECT_FALSE(broken.enabled());
    EXPECT_TRUE(log.Contains("RecorderHand: the hand picture cannot be used"));
}

}  // namespace
}  // namespace crusher::test
