#pragma once
// An event that scene files bind to methods of behaviours ({"target": {"ref": "hud"}, "method":
// "OnMergeButtonClick"}), and code can add listeners to. Bindings whose target is gone are skipped.

#include <functional>
#include <vector>

#include "core/Ref.h"

namespace crusher {

class Component;
struct MethodInfo;

class Event {
  public:
    struct Binding {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
    };

    void AddBinding(Ref<Component> target, const MethodInfo* method) {
        bindings_.push_back({target, method});
    }
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls every live binding, then every listener; one that throws is logged and the rest still run.
    void Invoke() const;

    const std::vector<Binding>& bindings() const { return bindings_; }
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace crusher
