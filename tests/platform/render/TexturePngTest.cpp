/*
 * Sends a small picture through PNG encoding and back and compares size and four marked pixels, so
 * a change of row order, column order or alpha on either side shows.
 */
#include <gtest/gtest.h>

#include "render/Texture.h"

namespace crusher {
namespace {

TEST(TexturePngTest, EncodedPictureDecodesToTheSamePixelsTheSameWayUp) {
    // Distinct corners, so a picture written upside down or mirrored shows.
    Texture picture(3, 2);
    // Alpha is 255, 128 and 0: multiplying colour by alpha on the way would turn {10, 20, 30, 0}
    // into zeros and fail.
    const Color32 corners[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {10, 20, 30, 0}};
    picture.SetPixel(0, 0, corners[0]);
    picture.SetPixel(2, 0, corners[1]);
    picture.SetPixel(0, 1, corners[2]);
    picture.SetPixel(2, 1, corners[3]);
    const auto png = picture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Starts at 1×1, so the size checks prove that loading resizes the texture.
    Texture decoded(1, 1);
    std::string problem;
    ASSERT_TRUE(decoded.LoadImage(png, &problem)) << problem;
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.GetPixel(0, 0), corners[0]);
    EXPECT_EQ(decoded.GetPixel(2, 0), corners[1]);
    EXPECT_EQ(decoded.GetPixel(0, 1), corners[2]);
    EXPECT_EQ(decoded.GetPixel(2, 1), corners[3]);
}

}  // namespace
}  // namespace crusher
