#pragma once
// Timed and asynchronous routines as C++20 coroutines.
//
//   TimedRoutine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//   RoutineHandle h = StartRoutine(Blink());   // owned by the behaviour: stops with its object
//
//   AsyncRoutine Credit(int amount) { co_await WaitForSeconds{0.5f}; ... }
//   Credit(5);                                  // starts at once, owned by the scene
//
// A routine runs synchronously up to its first wait. Waits resume in the routine phase of a later frame
// (a wait of 0 s included). `co_await OtherRoutine()` runs a routine nested and resumes when it ends;
// an error thrown inside it arrives at the co_await. An error that leaves a routine ends it and is logged.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "time/RoutineHandle.h"

namespace crusher {

class RoutineScheduler;

namespace detail {

// Coroutine frames come from size-class free lists, so starting routines does not hit the heap
// after warm-up.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

struct RoutinePromiseBase {
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle root;                    // the top-level routine this frame runs under
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }

    void unhandled_exception() noexcept { error = std::current_exception(); }
    void return_void() noexcept {}
};

// At the end of a nested routine control passes to its parent; at the end of a top-level routine the
// scheduler frees it.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    static std::coroutine_handle<> Finish(std::coroutine_handle<> self, RoutinePromiseBase& promise) noexcept;
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
        return Finish(self, self.promise());
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// A routine started by a behaviour (StartRoutine) or awaited by another routine. Lazy: nothing runs
// until it is started or awaited. Owns its frame until then.
class [[nodiscard]] TimedRoutine {
  public:
    struct promise_type : detail::RoutinePromiseBase {
        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        detail::FinalAwaiter final_suspend() const noexcept { return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine(TimedRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }

    // Hands the frame to whoever runs it (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& promise = child.promise();
            promise.scheduler = parent.promise().scheduler;
            promise.root = parent.promise().root;
            promise.continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    // Awaiting a routine runs it nested; the awaiter keeps the child frame alive until the parent moves on.
    struct OwningNestedAwaiter : NestedAwaiter {
        explicit OwningNestedAwaiter(Handle h) : NestedAwaiter{h} {}
        OwningNestedAwaiter(OwningNestedAwaiter&& o) noexcept : NestedAwaiter{std::exchange(o.child, {})} {}
        ~OwningNestedAwaiter() {
            if (child) child.destroy();
        }
    };
    OwningNestedAwaiter operator co_await() && { return OwningNestedAwaiter(Release()); }

  private:
    explicit TimedRoutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A routine owned by the active scene rather than by a behaviour: it starts when called and outlives the
// object that called it. The returned value may be ignored.
class AsyncRoutine {
  public:
    struct promise_type : detail::RoutinePromiseBase {
        AsyncRoutine get_return_object();
        std::suspend_never initial_suspend() const noexcept { return {}; }
        detail::FinalAwaiter final_suspend() const noexcept { return {}; }
    };

    RoutineHandle handle() const { return handle_; }

  private:
    explicit AsyncRoutine(RoutineHandle handle) : handle_(handle) {}
    RoutineHandle handle_;
};

// ---- what a routine can wait for ----

// The awaiters reach the scheduler through the promise; their bodies are instantiated where a routine
// is written, with time/RoutineScheduler.h included (core/Behaviour.h includes it).

// Seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) const {
        self.promise().scheduler->WaitSeconds(self.promise().root, self, seconds, false);
    }
    void await_resume() const noexcept {}
};

// Seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) const {
        self.promise().scheduler->WaitSeconds(self.promise().root, self, seconds, true);
    }
    void await_resume() const noexcept {}
};

// The routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) const {
        self.promise().scheduler->WaitNextFrame(self.promise().root, self);
    }
    void await_resume() const noexcept {}
};

// The end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) const {
        self.promise().scheduler->WaitEndOfFrame(self.promise().root, self);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) {
        self.promise().scheduler->WaitUntil(self.promise().root, self, std::move(condition));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) {
        self.promise().scheduler->WaitUntil(self.promise().root, self,
                                            [c = std::move(condition)] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace crusher

// The awaiters above call into the scheduler; including it here lets any file that writes a routine
// include this header alone.
#include "time/RoutineScheduler.h"
