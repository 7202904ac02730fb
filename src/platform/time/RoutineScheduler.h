#pragma once
// Runs a scene's routines and scheduled calls: keeps the waits of every suspended routine and resumes
// them in the routine phase of the frame loop, in the order they became due.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Object.h"
#include "time/Clock.h"
#include "time/TimedRoutine.h"
#include "time/TimerQueue.h"

namespace crusher {

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by `owner` (a behaviour; none for scene-owned routines) and runs it up to its
    // first wait. The handle is stale at once when the routine ends without waiting.
    RoutineHandle Start(TimedRoutine routine, HandleId owner = {});
    // Stops a routine and everything it awaits, running no more of its code. Stale handles are ignored.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const { return slots_.size() - freeSlots_.size(); }

    // Calls `call` after `delay` seconds of scaled time, unless `target` (when given) is gone by then.
    void Schedule(HandleId target, float delay, std::function<void()> call);
    // Drops the scheduled calls whose target is `target`.
    void CancelScheduled(HandleId target);

    // Frame loop: the routine phase resumes due waits and runs due calls; the end-of-frame phase resumes
    // EndOfFrame waits.
    void RunRoutinePhase();
    void RunEndOfFramePhase();

    // Used by the wait awaiters and by AsyncRoutine.
    void WaitSeconds(RoutineHandle root, std::coroutine_handle<> frame, double seconds, bool realtime) {
        auto& waits = realtime ? realtimeWaits_ : scaledWaits_;
        const double now = realtime ? clock_.unscaledTime : clock_.time;
        const double due = now + seconds;
        // A wait that is already over still resumes in the next frame, never in this one.
        if (!(due > now)) {
            nextFrame_.push_back({root, frame});
            return;
        }
        waits.Push(due, order_++, root, frame);
    }
    void WaitNextFrame(RoutineHandle root, std::coroutine_handle<> frame) {
        nextFrame_.push_back({root, frame});
    }
    void WaitEndOfFrame(RoutineHandle root, std::coroutine_handle<> frame) {
        endOfFrame_.push_back({root, frame});
    }
    void WaitUntil(RoutineHandle root, std::coroutine_handle<> frame, std::function<bool()> condition);
    RoutineHandle AdoptRunning(std::coroutine_handle<detail::RoutinePromiseBase> frame,
                               detail::RoutinePromiseBase& promise);
    void FinishRoot(RoutineHandle root, std::coroutine_handle<> frame,
                    detail::RoutinePromiseBase& promise) noexcept;

  private:
    struct Slot {
        std::coroutine_handle<> frame;  // the top-level frame; nested frames hang off it
        HandleId owner;
        std::uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
    };
    struct Resumable {
        RoutineHandle root;
        std::coroutine_handle<> resume;
    };
    struct Until {
        RoutineHandle root;
        std::coroutine_handle<> resume;
        std::function<bool()> condition;
    };
    struct Call {
        double due;
        std::uint64_t order;
        std::int64_t frame;
        HandleId target;
        std::function<void()> call;
    };

    RoutineHandle AllocateSlot(std::coroutine_handle<> frame, HandleId owner);
    void FreeSlot(RoutineHandle handle);
    bool Alive(RoutineHandle handle) const;
    void Resume(RoutineHandle root, std::coroutine_handle<> frame);
    void ResumeDue(TimerQueue& waits, double now);
    void DestroyRoot(RoutineHandle handle);

    const Clock& clock_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    TimerQueue scaledWaits_;
    TimerQueue realtimeWaits_;
    std::vector<TimerQueue::Wait> due_;
    std::vector<Resumable> nextFrame_;
    std::vector<Resumable> endOfFrame_;
    std::vector<Until> untils_;
    std::vector<Call> calls_;  // min-heap on (due, order)
    std::vector<Resumable> swap_;
    std::uint64_t order_ = 0;
};

}  // namespace crusher
