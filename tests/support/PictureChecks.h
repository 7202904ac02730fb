#pragma once
// What a test may ask of a picture of the game: colours near a wanted one, changes between two pictures,
// lit surfaces in a material's hue. Pictures keep rows bottom-up, so (x, y) counts from the lower-left
// corner, as screen rectangles and camera projections do.

#include <cstddef>
#include <utility>
#include <vector>

#include "core/MathTypes.h"
#include "render/Texture.h"
#include "ui/Rect.h"

namespace crusher::test {

// A point on the screen where an object should show, with its material's colour.
using ColourSample = std::pair<Vector2, Color>;

// How far apart two colours are, channel by channel, in 0–255.
int Distance(Color32 a, Color32 b);
Color32 ToBytes(const Color& c);
// Pixels of the rectangle within `tolerance` of `colour`.
int CountNear(const Texture& picture, const Rect& area, Color32 colour, int tolerance);
// Pixels that differ between two pictures within a rectangle.
int CountChanged(const Texture& a, const Texture& b, const Rect& area);
// The hue family of a lit surface: its colour with the light's brightness divided out.
bool SameHue(Color32 pixel, const Color& material);
// Samples whose pixel has their material's hue.
int CountMatching(const Texture& picture, const std::vector<ColourSample>& samples);
// Colours in the picture, five bits a channel: a blank or flat picture has few.
std::size_t DistinctColours(const Texture& picture);
// The middle of a rectangle, without the rounded corners that show what lies behind.
Rect Inner(const Rect& r);

}  // namespace crusher::test
