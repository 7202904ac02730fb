/*
 * Resolves each binding's target when the event fires, and gives every call its own guard around
 * the invoked code.
 */
#include "core/Event.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"

namespace crusher {

void Event::Invoke() const {
    for (const Binding& binding : bindings_) {
        if (Component* target = binding.target.get())
            Scene::Guarded([&] { binding.method->invoke(*target); });
    }
    for (const auto& listener : listeners_) Scene::Guarded(listener);
}

}  // namespace crusher
