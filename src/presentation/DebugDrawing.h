#pragma once
// Whether the drawing aids that only developers see (trajectory previews) are shown. The window player
// turns it on and off with its debug overlay (F1); off, the aids cost nothing in play.

namespace crusher {

class DebugDrawing {
  public:
    static bool enabled();
    static void enabled(bool value);
};

}  // namespace crusher
