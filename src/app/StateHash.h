#pragma once
// A fingerprint of a running game: the clock, the balance, and every object's name, active flag and
// local placement. Two runs with equal fingerprints at a frame are, for every practical purpose, in the
// same state; the first frame where they differ is where a replay parted from its session.

#include <cstdint>

namespace crusher {

class Scene;

std::uint64_t StateHash(const Scene& scene);

}  // namespace crusher
