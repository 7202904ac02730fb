#pragma once
// The size of the window the game opens: phone-shaped (9:16) and as large as the desktop comfortably
// holds, so the layout the game was made for is what the player sees.

namespace crusher {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The largest 9:16 window within 90% of the usable desktop area (the rest leaves room for the window's
// frame and the desktop's panels); never smaller than 180 x 320. A desktop that reports no usable area
// gets 540 x 960.
WindowSize FitPortraitWindow(int usableWidth, int usableHeight);

}  // namespace crusher
