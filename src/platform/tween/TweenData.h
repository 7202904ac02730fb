#pragma once
// The records of the tween pool. Hot data (timing, ease and values: one cache line per tween) is kept
// apart from links and callbacks, so advancing thousands of plain tweens streams through memory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MathTypes.h"
#include "core/Object.h"
#include "tween/Ease.h"

namespace crusher {

class Material;

enum class TweenUpdate : std::uint8_t { Frame, Physics };

// A tween as its handles name it; generation 0 and engine 0 never name a live tween.
struct TweenId {
    std::uint32_t engine = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

// What a tween writes.
enum class TweenKind : std::uint8_t {
    Float,             // a value handed to its value callback
    Position,          // Transform world position (masked axes)
    LocalPosition,     // Transform local position (masked axes)
    Jump,              // Transform world position: straight travel plus hops
    Rotation,          // Transform world rotation, slerped the shortest way
    LocalRotation,     // Transform local rotation
    Scale,             // Transform local scale (masked axes)
    AnchoredPosition,  // UIRect anchored position (masked axes)
    LabelColor,        // TextLabel colour (masked channels)
    ImageColor,        // Image colour (masked channels)
    MaterialColor,     // a Material's colour property (masked channels)
    GroupAlpha,        // AlphaGroup alpha
    Sequence,          // drives its children
};

namespace tween_flags {
inline constexpr std::uint16_t kStarted = 1 << 0;          // start values have been read
inline constexpr std::uint16_t kIgnoreTimeScale = 1 << 1;  // advances by unscaled time
inline constexpr std::uint16_t kPaused = 1 << 2;
inline constexpr std::uint16_t kDead = 1 << 3;    // killed or finished; the slot is released at a safe point
inline constexpr std::uint16_t kNested = 1 << 4;  // a child of a sequence; the sequence advances it
inline constexpr std::uint16_t kGone = 1 << 5;    // a child whose target vanished; the sequence skips it
inline constexpr std::uint16_t kHasUpdate = 1 << 6;
inline constexpr std::uint16_t kHasComplete = 1 << 7;
inline constexpr std::uint16_t kHasValue = 1 << 8;
inline constexpr std::uint16_t kChecksTarget = 1 << 9;  // ends quietly when its subject or target is gone
// Set while that callback runs: replacing it then would destroy the code being executed.
inline constexpr std::uint16_t kRunningUpdate = 1 << 10;
inline constexpr std::uint16_t kRunningComplete = 1 << 11;
}  // namespace tween_flags

// Component masks: bit i set means component i (x, y, z, w or r, g, b, a) is written.
inline constexpr std::uint8_t kAllComponents = 0xF;

struct alignas(64) TweenHot {
    float time = 0.0f;            // seconds into the current pass
    float duration = 0.0f;        // of one pass
    float delay = 0.0f;           // still to wait before starting
    std::int32_t loops = 1;       // passes in all; -1 repeats without end
    std::uint32_t completed = 0;  // passes finished
    std::uint16_t flags = 0;
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint8_t mask = kAllComponents;
    TweenUpdate mode = TweenUpdate::Frame;
    // Start and end values. Jumps keep the hop height in from.w and the hop count in to.w; rotations keep
    // quaternions as (x, y, z, w).
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    float inverseDuration = 0.0f;  // 1 / duration (0 for zero-length), to spare a division per step

    // The fraction of the current pass, played backwards on the odd passes of a yo-yo.
    float PassFraction(bool finished) const {
        float fraction = finished || !(duration > 0.0f) ? 1.0f : time * inverseDuration;
        if (loopType == LoopType::Yoyo && (completed & 1u)) fraction = 1.0f - fraction;
        return fraction;
    }

    void SetDuration(float seconds) {
        duration = seconds > 0.0f ? seconds : 0.0f;  // also turns NaN into 0
        inverseDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
    }
};
static_assert(sizeof(TweenHot) == 64, "one cache line per tween");

// Where a tween's slot is filed.
struct TweenBook {
    std::uint32_t generation = 1;
    std::uint32_t denseIndex = 0;
    std::int8_t list = -1;  // which active list holds it (-1: none)
    bool free = false;
};

struct SequenceChild {
    std::uint32_t slot;
    float start;  // within one pass of the sequence
    float span;   // the child's whole length
};

// Links and sequence bookkeeping: read when a tween starts, writes or is looked up by target.
struct TweenCold {
    HandleId subject;  // the component written, if any
    HandleId target;   // what Kill and Complete match (the subject unless set otherwise)
    HandleId owner;    // the scene object of the subject or target: Kill(sceneObject) reaches it too
    std::uint8_t subjectKind = 0;
    std::uint8_t targetKind = 0;
    std::weak_ptr<Material> material;
    const Material* materialKey = nullptr;
    std::string property;  // the material's colour property
    std::vector<SequenceChild> children;
    float position = 0.0f;   // a sequence's last swept position within its pass
    float lastStart = 0.0f;  // where the last child went in, for Join
};

}  // namespace crusher
