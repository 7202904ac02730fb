#pragma once
// Starts the analytics SDKs before the first frame and logs their milestones and every pause and resume
// of the application. It sends no game events.

#include "core/Behaviour.h"

namespace crusher {

class ManagerAnalytics : public Behaviour {
  public:
    static constexpr const char* logTag = "ManagerAnalytics";

    static void OnVeltoInitialized();
    static void OnInitComplete();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool hasPaused) override;
};

}  // namespace crusher
