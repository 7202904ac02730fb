/*
 * Checks render textures as pixel stores that can be cleared, read, copied and borrowed from a
 * pool. The active target and the pool are static and shared by all tests, so a test puts back the
 * previous target or releases what it borrowed.
 */
#include <gtest/gtest.h>

#include "render/RenderTexture.h"

namespace crusher {
namespace {

TEST(RenderTextureTest, ClearingTheActiveTargetAndRestoringThePreviousOne) {
    auto target = std::make_shared<RenderTexture>(4, 2);
    EXPECT_FALSE(target->IsCreated()) << "no pixels until used";
    EXPECT_EQ(target->GetPixel(0, 0), Color::Clear());

    // Remember the target, clear another, put the first one back.
    const RenderTextureRef previous = RenderTexture::active();
    RenderTexture::active(target);
    RenderTexture::active()->Clear(true, true, {1, 0, 0, 1});
    RenderTexture::active(previous);
    EXPECT_EQ(RenderTexture::active(), previous);
    EXPECT_EQ(target->GetPixel(3, 1), Color(1, 0, 0, 1));
    // The texture is 4 wide, so x = 3 is the last column and 4 is one past it; reading there gives
    // a clear colour instead of failing.
    EXPECT_EQ(target->GetPixel(4, 0), Color::Clear()) << "outside the texture";

    target->Clear(true, false, {0, 1, 0, 1});
    EXPECT_EQ(target->GetPixel(0, 0), Color(1, 0, 0, 1)) << "a depth-only clear keeps the colour";

    // A released target reads as empty and the active slot does not keep it alive.
    RenderTexture::active(target);
    // Drops the last owner while the texture is still active, so the slot must notice its end and
    // give null.
    target.reset();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(RenderTextureTest, TexturesReadThePixelsOfATarget) {
    RenderTexture target(3, 3);
    target.Clear(true, true, {0, 0, 1, 1});
    target.SetPixel(2, 2, {1, 1, 1, 1});
    Texture picture(2, 2);
    // Takes the 2 × 2 block that starts at (1, 1) and puts it at (0, 0), so the white pixel at (2,
    // 2) arrives at (1, 1).
    picture.ReadPixels(target, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(picture.GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(picture.GetPixel(1, 1), (Color32{255, 255, 255, 255}));
}

TEST(RenderTextureTest, BlitWithAFlippedScaleTurnsThePictureUpsideDown) {
    RenderTexture source(2, 2), copy(2, 2);
    source.SetPixel(0, 0, {1, 0, 0, 1});  // lower-left red
    source.SetPixel(1, 1, {0, 0, 1, 1});  // upper-right blue
    // A scale of -1 with an offset of 1 reads from 1 - v, so row 0 and row 1 change places while
    // columns stay.
    RenderTexture::Blit(source, copy, {1, -1}, {0, 1});
    EXPECT_EQ(copy.GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(copy.GetPixel(1, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(copy.GetPixel(0, 0), Color::Clear());
    // Source and destination are the same texture, so a row must not be overwritten before it has
    // been read.
    RenderTexture::Blit(copy, copy, {1, -1}, {0, 1});
    EXPECT_EQ(copy.GetPixel(0, 0), Color(1, 0, 0, 1)) << "flipped onto itself, back as it was";
    EXPECT_EQ(copy.GetPixel(1, 1), Color(0, 0, 1, 1));
}

TEST(RenderTextureTest, TemporaryTargetsAreReusedOnceReleased) {
    const RenderTextureRef first = RenderTexture::GetTemporary(64, 32, 16);
    const RenderTextureRef second = RenderTexture::GetTemporary(64, 32, 16);
    EXPECT_NE(first, second) << "one in use is not handed out twice";
    RenderTexture::ReleaseTemporary(first);
    // A request for less depth is met by the free 16-bit target. This takes it a second time,
    // which is why it is released again at the end.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 0), first);
    const RenderTextureRef deeper = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_NE(deeper, first) << "not deep enough";
    RenderTexture::ReleaseTemporary(deeper);
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}

}  // namespace
}  // namespace crusher
