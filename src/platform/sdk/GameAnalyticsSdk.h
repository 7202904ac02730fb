#pragma once
// Stand-in for the GameAnalytics SDK, which tracks sessions by itself once initialised.

namespace crusher {

class GameAnalyticsSdk {
  public:
    static void Initialize();
    static bool isInitialised();
    static void Reset();
};

}  // namespace crusher
