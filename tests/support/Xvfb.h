#pragma once
// A display for tests that open windows: when DISPLAY is unset, starts `Xvfb` on a free display number
// (it picks one itself through -displayfd), without TCP, and points DISPLAY at it for this process. The
// server lives until the process exits. A DISPLAY already set is used as it is.

#include <string>

namespace crusher::test {

class Xvfb {
  public:
    // True when a display is usable; otherwise `problem` (when given) says why.
    static bool EnsureDisplay(std::string* problem = nullptr);
    // The display tests run on (":N"), empty before EnsureDisplay succeeded.
    static std::string display();
};

}  // namespace crusher::test
