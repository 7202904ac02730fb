#pragma once
// Makes the process culture-neutral before the first scene loads: the C and C++ global locales become the
// classic "C" locale, so every number written or parsed uses "." and no grouping, whatever the machine's
// language. The game's own conversions do not depend on it (InvariantNumber); this guards the libraries'.

namespace crusher {

class FixCultureRuntime {
  public:
    static void FixCulture();
};

}  // namespace crusher
