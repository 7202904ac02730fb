#include <gtest/gtest.h>

#include "time/TimerQueue.h"

namespace crusher {
namespace {

std::vector<std::uint64_t> Orders(const std::vector<TimerQueue::Wait>& waits) {
    std::vector<std::uint64_t> out;
    for (const auto& w : waits) out.push_back(w.order);
    return out;
}

TEST(TimerQueue, WaitsEndInTheOrderOfTheirEndsThenOfTheirBeginnings) {
    TimerQueue queue;
    // Ends within one slot, ends far beyond the ring, and equal ends begun at different times.
    const std::pair<double, std::uint64_t> waits[] = {{0.5, 0},  {0.5011, 1}, {0.5005, 2}, {40.0, 3},
                                                      {17.0, 4}, {0.5, 5},    {2.0, 6}};
    for (const auto& [due, order] : waits) queue.Push({due, order, {}, {}});
    std::vector<TimerQueue::Wait> ready;
    queue.TakeDue(0.4999, ready);
    EXPECT_TRUE(ready.empty());
    queue.TakeDue(0.5008, ready);
    EXPECT_EQ(Orders(ready), (std::vector<std::uint64_t>{0, 5, 2})) << "1 ends later in the same slot";
    ready.clear();
    queue.TakeDue(16.9, ready);
    EXPECT_EQ(Orders(ready), (std::vector<std::uint64_t>{1, 6}));
    ready.clear();
    queue.TakeDue(100.0, ready);  // a long jump passes the whole ring and empties the heap
    EXPECT_EQ(Orders(ready), (std::vector<std::uint64_t>{4, 3}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST(TimerQueue, WaitsPushedWhileTheRingTurnsAreKept) {
    TimerQueue queue;
    std::vector<TimerQueue::Wait> ready;
    std::uint64_t order = 0;
    int ended = 0;
    // A wait of a quarter second restarted whenever it ends, over a minute of 1/64 s frames (times that
    // binary fractions hold exactly, so every end falls on a frame).
    queue.Push({0.25, order++, {}, {}});
    for (int frame = 1; frame <= 3840; ++frame) {
        const double now = frame / 64.0;
        ready.clear();
        queue.TakeDue(now, ready);
        for (const auto& wait : ready) {
            EXPECT_EQ(wait.due, now) << "taken in the very frame it ends";
            ++ended;
            queue.Push({now + 0.25, order++, {}, {}});
        }
    }
    EXPECT_EQ(ended, 3840 / 16);
}

}  // namespace
}  // namespace crusher
