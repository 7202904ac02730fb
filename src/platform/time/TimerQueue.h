#pragma once
// The timed waits of routines, ordered by the time they end. A ring of time slots (a timing wheel)
// holds the waits ending within the next few seconds, so starting and ending a wait costs a push and a
// pass instead of heap work; waits further ahead wait in a heap until the ring reaches them. Due waits come
// out in the order they end, and in the order they began among equal ends.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "time/RoutineHandle.h"

namespace crusher {

class TimerQueue {
  public:
    struct Wait {
        Wait() = default;
        // A constructor rather than an aggregate, so emplace_back builds a wait in place on every
        // standard library (parenthesised aggregate initialisation is not everywhere yet).
        Wait(double due_, std::uint64_t order_, RoutineHandle root_, std::coroutine_handle<> resume_)
            : due(due_), order(order_), root(root_), resume(resume_) {}
        double due;
        std::uint64_t order;  // when the wait began, among waits of the same end
        RoutineHandle root;
        std::coroutine_handle<> resume;
    };

    TimerQueue();

    // Inline: a routine that waits again at once lands in a slot with room, the common case by far. The
    // wait is built in its place in the slot: copying a just-built record stalls on forwarding its stores.
    void Push(double due, std::uint64_t order, RoutineHandle root, std::coroutine_handle<> resume) {
        const std::int64_t slot = SlotOf(due);
        if (slot >= cursor_ && slot - cursor_ < kSlots) {
            const std::size_t index = Index(slot);
            auto& bucket = ring_[index];
            if (bucket.size() < bucket.capacity()) {
                if (!bucket.empty()) {
                    const Wait& last = bucket.back();
                    if (due < last.due || (due == last.due && order < last.order)) unsorted_[index] = 1;
                }
                bucket.emplace_back(due, order, root, resume);
                ++count_;
                return;
            }
        }
        Place(Wait{due, order, root, resume});
        ++count_;
    }
    void Push(const Wait& wait) { Push(wait.due, wait.order, wait.root, wait.resume); }
    // Moves every wait with due <= now into `ready`, in order. None of them began at `now` or later,
    // since every wait ends after it begins.
    void TakeDue(double now, std::vector<Wait>& ready);
    std::size_t size() const { return count_; }

    // Earlier end first; among equal ends, the wait that began first.
    static bool Earlier(const Wait& a, const Wait& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    }

  private:
    static constexpr double kSlotsPerSecond = 256.0;
    static constexpr std::int64_t kSlots = 4096;  // sixteen seconds ahead; a power of two

    static std::int64_t SlotOf(double due) {
        // Times are never negative, so truncation is the floor (and needs no call into the maths library).
        return due > 0.0 ? static_cast<std::int64_t>(due * kSlotsPerSecond) : 0;
    }
    static std::size_t Index(std::int64_t slot) { return static_cast<std::size_t>(slot & (kSlots - 1)); }
    void Place(const Wait& wait);
    void Release(std::vector<Wait>& bucket);

    std::vector<std::vector<Wait>> ring_;
    std::vector<std::vector<Wait>> spare_;  // buffers of emptied slots, for the next slots to fill
    // Per slot: a wait arrived out of order. Slots never overlap in time, so the due waits need sorting
    // only when one of their slots is marked or the heap added some.
    std::vector<std::uint8_t> unsorted_;
    std::vector<Wait> later_;  // min-heap on (due, order) of waits beyond the ring
    std::int64_t cursor_ = 0;  // the earliest slot that may still hold waits
    std::size_t count_ = 0;
};

}  // namespace crusher
