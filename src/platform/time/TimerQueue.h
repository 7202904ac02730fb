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
        double due;
        std::uint64_t order;  // when the wait began, among waits of the same end
        RoutineHandle root;
        std::coroutine_handle<> resume;
    };

    TimerQueue();

    void Push(const Wait& wait);
    // Moves every wait with due <= now into `ready`, in order. None of them began at `now` or later,
    // since every wait ends after it begins.
    void TakeDue(double now, std::vector<Wait>& ready);
    std::size_t size() const { return count_; }

  private:
    static constexpr double kSlotsPerSecond = 256.0;
    static constexpr std::int64_t kSlots = 4096;  // sixteen seconds ahead; a power of two

    static std::int64_t SlotOf(double due);
    static std::size_t Index(std::int64_t slot) { return static_cast<std::size_t>(slot & (kSlots - 1)); }
    void Place(const Wait& wait);
    void Release(std::vector<Wait>& bucket);

    std::vector<std::vector<Wait>> ring_;
    std::vector<std::vector<Wait>> spare_;  // buffers of emptied slots, for the next slots to fill
    std::vector<Wait> later_;               // min-heap on (due, order) of waits beyond the ring
    std::int64_t cursor_ = 0;               // the earliest slot that may still hold waits
    std::size_t count_ = 0;
};

}  // namespace crusher
