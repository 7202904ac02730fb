/*
 * Runs coroutines and delayed calls on a scene's clock and recycles coroutine frames by size. A
 * root routine holds a slot, named by a handle with a generation: Start or AdoptRunning fills it,
 * Resume runs one step, and FinishRoot or DestroyRoot frees it. Waiting routines sit in queues
 * that the two phase methods work through. Stopping a routine leaves its queue entries behind;
 * they are dropped later, when their handle proves stale.
 */
#include "time/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/Scene.h"
#include "io/Log.h"

namespace crusher {

// ---- coroutine frame pool ----

namespace detail {
namespace {
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kPooledClasses = 32;  // frames up to 2 KiB are pooled

// Free frames by size class; given back to the heap at exit.
struct FramePoolLists {
    std::array<std::vector<void*>, kPooledClasses> lists;
    ~FramePoolLists() {
        for (auto& list : lists) {
            for (void* frame : list) ::operator delete(frame);
        }
    }
};

std::array<std::vector<void*>, kPooledClasses>& FramePool() {
    static FramePoolLists pool;
    return pool.lists;
}
// Rounds up to whole granules: 64 bytes give class 1, 65 give class 2.
std::size_t SizeClass(std::size_t size) {
    return (size + kFrameGranule - 1) / kFrameGranule;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass < kPooledClasses) {
        auto& free = FramePool()[sizeClass];
        if (!free.empty()) {
            void* frame = free.back();
            free.pop_back();
            return frame;
        }
        // Allocates the whole class size, so the block can later serve any frame of that class:
        // 100 and 120 bytes both take 128.
        return ::operator new(sizeClass* kFrameGranule);
    }
    return ::operator new(size);
}

// The size must match the one allocated with, or the block lands in a list whose later users
// expect another length.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass < kPooledClasses) {
        auto& free = FramePool()[sizeClass];
        try {
            free.push_back(frame);
            return;
        } catch (...) {
            // Out of memory for the free list: give the frame back instead.
        }
        ::operator delete(frame);
        return;
    }
    ::operator delete(frame);
}

std::coroutine_handle<> FinalAwaiter::Finish(std::coroutine_handle<> self,
                                             RoutinePromiseBase& promise) noexcept {
    // An awaited routine passes control straight back to its awaiter. One without an awaiter is a
    // root: it is finished here, and the no-op handle returns control to whoever resumed it.
    if (promise.continuation) return promise.continuation;
    if (promise.scheduler) promise.scheduler->FinishRoot(promise.root, self, promise);
    return std::noop_coroutine();
}

}  // namespace detail

AsyncRoutine AsyncRoutine::promise_type::get_return_object() {
    auto frame = std::coroutine_handle<detail::RoutinePromiseBase>::from_promise(*this);
    return AsyncRoutine(Scene::Current().routines().AdoptRunning(frame, *this));
}

// ---- scheduler ----

namespace {
// Heap order: earliest due first, then first scheduled. A function object, so the heap operations inline it.
struct LaterFirst {
    // Standard heaps keep the largest entry in front, so the comparison is reversed to bring the
    // earliest there.
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};
constexpr LaterFirst Later;
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame can run code that stops other routines, so take them one at a time.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].frame) DestroyRoot({i, slots_[i].generation});
    }
}

RoutineHandle RoutineScheduler::AllocateSlot(std::coroutine_handle<> frame, HandleId owner) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.frame = frame;
    slot.owner = owner;
    slot.running = false;
    slot.stopRequested = false;
    return {index, slot.generation};
}

void RoutineScheduler::FreeSlot(RoutineHandle handle) {
    Slot& slot = slots_[handle.slot];
    slot.frame = {};
    slot.owner = {};
    // Advancing the generation makes old handles to this slot stale before it is reused. Zero is
    // skipped on wrap-around because it marks an empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(handle.slot);
}

bool RoutineScheduler::Alive(RoutineHandle handle) const {
    return handle.generation != 0 && handle.slot < slots_.size() &&
           slots_[handle.slot].generation == handle.generation && slots_[handle.slot].frame;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Alive(handle);
}

RoutineHandle RoutineScheduler::Start(TimedRoutine routine, HandleId owner) {
    auto frame = routine.Release();
    if (!frame) return {};
    const RoutineHandle handle = AllocateSlot(frame, owner);
    auto& promise = frame.promise();
    promise.scheduler = this;
    promise.root = handle;
    // Runs the first step at once, so a routine that ends without waiting returns a handle that is
    // already stale. The promise needs its scheduler and root before this, because FinishRoot
    // relies on them.
    Resume(handle, frame);
    return handle;
}

RoutineHandle RoutineScheduler::AdoptRunning(std::coroutine_handle<detail::RoutinePromiseBase> frame,
                                             detail::RoutinePromiseBase& promise) {
    // The empty owner makes Resume skip its owner check, so no behaviour's end stops this routine.
    const RoutineHandle handle = AllocateSlot(frame, {});
    promise.scheduler = this;
    promise.root = handle;
    return handle;
}

void RoutineScheduler::FinishRoot(RoutineHandle root, std::coroutine_handle<> frame,
                                  detail::RoutinePromiseBase& promise) noexcept {
    // The error lives in the promise, inside the frame, so it must be logged before the frame is
    // destroyed.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            Log::Error(error.what());
        } catch (...) {
            Log::Error("A routine ended with an unknown error");
        }
    }
    if (Alive(root)) FreeSlot(root);
    frame.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!Alive(handle)) return;
    Slot& slot = slots_[handle.slot];
    if (slot.running) {
        // It is stopping itself: finish the current step, then free it.
        slot.stopRequested = true;
        return;
    }
    DestroyRoot(handle);
}

void RoutineScheduler::DestroyRoot(RoutineHandle handle) {
    auto frame = slots_[handle.slot].frame;
    // The slot is freed first, so code run by the frame's destruction that stops this handle finds
    // it dead and cannot destroy it twice.
    FreeSlot(handle);
    frame.destroy();
}

void RoutineScheduler::Resume(RoutineHandle root, std::coroutine_handle<> frame) {
    if (!Alive(root)) return;
    // A routine never outlives the behaviour that owns it.
    const HandleId owner = slots_[root.slot].owner;
    if (owner.generation != 0 && !HandleTable::Resolve(owner)) {
        DestroyRoot(root);
        return;
    }
    slots_[root.slot].running = true;
    frame.resume();
    // The step may have ended the routine (and freed or reused its slot).
    if (!Alive(root)) return;
    // Looked up only after the step, which may have started routines and so moved the slots in
    // memory.
    Slot& slot = slots_[root.slot];
    slot.running = false;
    if (slot.stopRequested) DestroyRoot(root);
}

void RoutineScheduler::WaitUntil(RoutineHandle root, std::coroutine_handle<> frame,
                                 std::function<bool()> condition) {
    untils_.push_back({root, frame, std::move(condition)});
}

void RoutineScheduler::Schedule(HandleId target, float delay, std::function<void()> call) {
    // The frame number holds back a call with no delay: scheduled in frame 10, it is due at once
    // but runs in frame 11 at the earliest.
    calls_.push_back(
        {clock_.time + static_cast<double>(delay), order_++, clock_.frameCount, target, std::move(call)});
    std::push_heap(calls_.begin(), calls_.end(), Later);
}

void RoutineScheduler::CancelScheduled(HandleId target) {
    const auto end =
        std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.target == target; });
    if (end == calls_.end()) return;
    calls_.erase(end, calls_.end());
    // Removing entries breaks the heap order, so it is rebuilt before the next pop.
    std::make_heap(calls_.begin(), calls_.end(), Later);
}

void RoutineScheduler::ResumeDue(TimerQueue& waits, double now) {
    // Taken out first: resumed routines may start new waits, which belong to a later frame.
    due_.clear();
    waits.TakeDue(now, due_);
    for (const TimerQueue::Wait& wait : due_) Resume(wait.root, wait.resume);
}

// Resumes next-frame routines first, then scaled waits, realtime waits and met conditions, and
// makes the delayed calls last.
void RoutineScheduler::RunRoutinePhase() {
    swap_.clear();
    // Entries added to nextFrame_ while these run go into the emptied list and wait for the next
    // phase.
    swap_.swap(nextFrame_);
    for (const Resumable& r : swap_) Resume(r.root, r.resume);

    ResumeDue(scaledWaits_, clock_.time);
    ResumeDue(realtimeWaits_, clock_.unscaledTime);

    if (!untils_.empty()) {
        std::vector<Until> pending;
        // Conditions registered during the loop land in the emptied list, so they are first tested
        // in the next phase.
        pending.swap(untils_);
        for (auto& until : pending) {
            // Checked before the condition is called, since that may refer to data in a frame
            // already destroyed.
            if (!Alive(until.root)) continue;
            bool done = false;
            try {
                done = until.condition();
            } catch (const std::exception& error) {
                Log::Error(error.what());
                // A throwing condition ends its own routine; the others are still tested.
                Stop(until.root);
                continue;
            }
            if (done) {
                Resume(until.root, until.resume);
            } else {
                untils_.push_back(std::move(until));
            }
        }
    }

    while (!calls_.empty() && calls_.front().due <= clock_.time && calls_.front().frame < clock_.frameCount) {
        std::pop_heap(calls_.begin(), calls_.end(), Later);
        // Taken off the heap before it runs, because the call may schedule or cancel others and so
        // change the heap.
        Call call = std::move(calls_.back());
        calls_.pop_back();
        // A call whose target is gone is dropped; one with an empty target runs regardless.
        if (call.target.generation != 0 && !HandleTable::Resolve(call.target)) continue;
        try {
            call.call();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Shares swap_ with RunRoutinePhase, so neither phase may be started from inside the other.
    swap_.clear();
    swap_.swap(endOfFrame_);
    for (const Resumable& r : swap_) Resume(r.root, r.resume);
}

}  // namespace crusher
