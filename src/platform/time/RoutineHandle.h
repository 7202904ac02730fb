#pragma once

#include <cstdint>

namespace crusher {

// Names one running routine; stale once the routine ends or is stopped.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace crusher
