/*
 * Hands out and recycles the slots behind handles. Acquire prefers a freed slot to growing the
 * table, and Release raises the generation so that older handles stop resolving.
 */
#include "core/Object.h"

namespace crusher {

HandleId HandleTable::Acquire(Object* object) {
    auto& entries = entries_;
    auto& free = freeSlots_;
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot].object = object;
    // Slot 3 released at generation 1 comes back as {3, 2}.
    return {slot, entries[slot].generation};
}

void HandleTable::Release(HandleId id) {
    auto& entries = entries_;
    Entry& entry = entries[id.slot];
    entry.object = nullptr;
    // Skip 0 on wrap-around: it is the generation of the empty handle.
    if (++entry.generation == 0) entry.generation = 1;
    freeSlots_.push_back(id.slot);
}

std::size_t HandleTable::LiveCount() {
    return entries_.size() - freeSlots_.size();
}

}  // namespace crusher
