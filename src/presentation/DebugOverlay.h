#pragma once
// The switch for drawing aids that only developers see (trajectory previews). Off unless a developer
// turns it on, so the aids cost nothing in play.

namespace crusher {

class DebugOverlay {
  public:
    static bool enabled();
    static void enabled(bool value);
};

}  // namespace crusher
