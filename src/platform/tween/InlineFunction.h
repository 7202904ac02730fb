#pragma once
// A callable kept in a fixed buffer inside its owner: never allocates, so the tween pool can hand out
// callbacks without touching the heap. A callable that does not fit is a compile-time error, not a
// silent allocation. It stays where it was made (no copy, no move), which is what a pool slot needs;
// the owner makes sure one is not replaced while it runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace crusher {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A cache line each (with the default capacity): calling one touches one line of memory.
template <class R, class... Args, std::size_t Capacity>
class alignas(64) InlineFunction<R(Args...), Capacity> {
  public:
    static constexpr std::size_t capacity = Capacity;

    InlineFunction() = default;
    ~InlineFunction() { Reset(); }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;

    template <class F>
    void Emplace(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Stored&, Args...>, "the callable does not fit this signature");
        static_assert(
            sizeof(Stored) <= Capacity,
            "the callable captures too much for a tween callback: capture a pointer, a handle or an index");
        static_assert(alignof(Stored) <= alignof(std::max_align_t),
                      "over-aligned callables are not supported");
        Reset();
        std::construct_at(reinterpret_cast<Stored*>(storage_), std::forward<F>(callable));
        invoke_ = [](void* storage, Args... args) -> R {
            return std::invoke(*std::launder(reinterpret_cast<Stored*>(storage)),
                               std::forward<Args>(args)...);
        };
        if constexpr (std::is_trivially_destructible_v<Stored>) {
            destroy_ = nullptr;
        } else {
            destroy_ = [](void* storage) {
                std::destroy_at(std::launder(reinterpret_cast<Stored*>(storage)));
            };
        }
    }

    void Reset() {
        if (destroy_) destroy_(storage_);
        invoke_ = nullptr;
        destroy_ = nullptr;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    R operator()(Args... args) {
        if (!invoke_) throw std::bad_function_call();
        return invoke_(storage_, std::forward<Args>(args)...);
    }

  private:
    alignas(std::max_align_t) std::byte storage_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace crusher
