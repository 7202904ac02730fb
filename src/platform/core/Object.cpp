#include "core/Object.h"

namespace crusher {

std::vector<HandleTable::Entry>& HandleTable::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::uint32_t>& HandleTable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

HandleId HandleTable::Acquire(Object* object) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot].object = object;
    return {slot, entries[slot].generation};
}

void HandleTable::Release(HandleId id) {
    auto& entries = Entries();
    Entry& entry = entries[id.slot];
    entry.object = nullptr;
    // Skip 0 on wrap-around: it is the generation of the empty handle.
    if (++entry.generation == 0) entry.generation = 1;
    FreeSlots().push_back(id.slot);
}

std::size_t HandleTable::LiveCount() { return Entries().size() - FreeSlots().size(); }

}  // namespace crusher
