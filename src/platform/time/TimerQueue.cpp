#include "time/TimerQueue.h"

#include <algorithm>

namespace crusher {

namespace {
bool Later(const TimerQueue::Wait& a, const TimerQueue::Wait& b) {
    return TimerQueue::Earlier(b, a);
}
}  // namespace

TimerQueue::TimerQueue()
    : ring_(static_cast<std::size_t>(kSlots)), unsorted_(static_cast<std::size_t>(kSlots), 0) {}

void TimerQueue::Place(const Wait& wait) {
    const std::int64_t slot = std::max(SlotOf(wait.due), cursor_);
    if (slot - cursor_ < kSlots) {
        const std::size_t index = Index(slot);
        auto& bucket = ring_[index];
        // An empty slot borrows a spare buffer: only the few slots in use hold memory, and it stays warm.
        if (bucket.capacity() == 0 && !spare_.empty()) {
            bucket = std::move(spare_.back());
            spare_.pop_back();
        }
        if (!bucket.empty() && Earlier(wait, bucket.back())) unsorted_[index] = 1;
        bucket.push_back(wait);
    } else {
        later_.push_back(wait);
        std::push_heap(later_.begin(), later_.end(), Later);
    }
}

void TimerQueue::Release(std::vector<Wait>& bucket) {
    bucket.clear();
    if (bucket.capacity() != 0) spare_.push_back(std::move(bucket));
    bucket = {};
}

void TimerQueue::TakeDue(double now, std::vector<Wait>& ready) {
    const std::size_t first = ready.size();
    const std::int64_t last = SlotOf(now);
    bool sorted = true;
    for (std::int64_t slot = cursor_; slot <= last; ++slot) {
        const std::size_t index = Index(slot);
        auto& bucket = ring_[index];
        if (bucket.empty()) continue;
        if (unsorted_[index]) sorted = false;
        if (slot < last) {
            // Every wait of a slot before now's has ended; the common case of one full slot is a swap.
            if (ready.empty()) {
                ready.swap(bucket);
            } else {
                ready.insert(ready.end(), bucket.begin(), bucket.end());
            }
            Release(bucket);
            unsorted_[index] = 0;
        } else {
            auto kept = bucket.begin();
            for (const Wait& wait : bucket) {
                if (wait.due <= now) {
                    ready.push_back(wait);
                } else {
                    *kept++ = wait;
                }
            }
            bucket.erase(kept, bucket.end());
            if (bucket.empty()) {
                Release(bucket);
                unsorted_[index] = 0;
            }
        }
    }
    cursor_ = std::max(cursor_, last);
    // The ring moved on: waits from the heap that now fall within it join their slots.
    while (!later_.empty() && SlotOf(later_.front().due) - cursor_ < kSlots) {
        std::pop_heap(later_.begin(), later_.end(), Later);
        const Wait wait = later_.back();
        later_.pop_back();
        if (wait.due <= now) {
            ready.push_back(wait);
            sorted = false;
        } else {
            Place(wait);
        }
    }
    // Waits of one slot (or from the heap) may be out of order; most often they are not.
    if (!sorted &&
        !std::is_sorted(ready.begin() + static_cast<std::ptrdiff_t>(first), ready.end(), Earlier)) {
        std::sort(ready.begin() + static_cast<std::ptrdiff_t>(first), ready.end(), Earlier);
    }
    count_ -= ready.size() - first;
}

}  // namespace crusher
