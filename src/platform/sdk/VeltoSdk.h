#pragma once
// Stand-in for the publisher's ads and analytics SDK: one instance, an initialised flag and an
// initialised event. It never initialises by itself; tests and a real integration call Initialise().

#include <functional>
#include <vector>

namespace crusher {

class VeltoSdk {
  public:
    using Handler = void (*)();

    static VeltoSdk& Instance();

    bool IsInitialized() const { return initialised_; }
    void AddInitializedHandler(Handler handler);
    // Harmless for a handler that was never added.
    void RemoveInitializedHandler(Handler handler);
    std::size_t handlerCount() const { return handlers_.size(); }
    // Marks the SDK initialised and raises the event, on the caller's (main) thread.
    void Initialise();
    // Tests: back to not initialised, no handlers.
    void Reset();

  private:
    bool initialised_ = false;
    std::vector<Handler> handlers_;
};

}  // namespace crusher
