#pragma once
// Ref<T>: a handle to an Object that reads as empty once its target is destroyed.
// Dereferencing an empty Ref throws MissingReference; the frame loop catches it at every callback
// boundary, logs it and goes on, so a failed lookup ends only the operation that made it.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/Object.h"

namespace crusher {

class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

std::string TypeNameOf(const std::type_info& type);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : id_(target.handle()) {}
    Ref(T* target) : id_(target ? target->handle() : HandleId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}

    // The target, or nullptr when it is gone. Valid for the current call only.
    T* get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    // Two handles are equal when they name the same live target; every dead handle equals none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T& Checked() const {
        T* target = get();
        if (!target) {
            throw MissingReference("MissingReference: the " + TypeNameOf(typeid(T)) +
                                   (id_.generation == 0 ? " was never assigned" : " has been destroyed"));
        }
        return *target;
    }

    HandleId id_{};
};

// Checked downcast of a handle; empty when the target is gone or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace crusher
