#pragma once
// Base of everything a handle can point at: scene objects, components and loaded assets.
// Every Object owns a slot in the process-wide handle table; the slot's generation changes when the
// Object dies, so handles to it read as empty from then on.

#include <cstdint>
#include <string>
#include <vector>

namespace crusher {

struct HandleId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const HandleId&) const = default;
};

class Object;

// Slots of every live Object. Main thread only, like the rest of the engine.
class HandleTable {
  public:
    static HandleId Acquire(Object* object);
    static void Release(HandleId id);
    static Object* Resolve(HandleId id) {
        if (id.slot >= entries_.size()) return nullptr;
        const Entry& entry = entries_[id.slot];
        return entry.generation == id.generation ? entry.object : nullptr;
    }
    static std::size_t LiveCount();

  private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Plain statics rather than function-local ones: Resolve is on every hot path and needs no guard.
    inline static std::vector<Entry> entries_;
    inline static std::vector<std::uint32_t> freeSlots_;
};

class Object {
  public:
    Object() : handle_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handle() const { return handle_; }

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

  private:
    HandleId handle_;
    std::string name_;
};

}  // namespace crusher
