#pragma once
// The tween pool of one scene. Tweens are created through the Tween and Sequence factories
// (tween/Tween.h, tween/Sequence.h) and advanced by the frame loop: frame-mode tweens once per frame,
// physics-mode tweens once per physics step.
//
// Layout: a flat pool of slots (hot timing and values in one array, links in another, callbacks in
// fixed-size chunks that never move), a dense list of running slots per update mode, swap-removal.
// After the pool has grown to its peak, creating and ending tweens allocates nothing.
//
// Callbacks run guarded and may create, kill or complete tweens, including their own, while the pool
// is advancing: removals during that time are filed and carried out once the pass is over, and tweens
// created during it start with the next pass.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "tween/InlineFunction.h"
#include "tween/TweenData.h"

namespace crusher {

class Scene;
class Transform;

class TweenEngine {
  public:
    using ValueCallback = InlineFunction<void(float)>;
    using Callback = InlineFunction<void()>;

    explicit TweenEngine(Scene& scene);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The live engine with this id, or nullptr (handles outlive scenes).
    static TweenEngine* Find(std::uint32_t engineId);
    std::uint32_t id() const { return id_; }
    Scene& scene() const { return scene_; }

    // Advances every running tween of `mode` by the scaled or unscaled delta, as each tween asks.
    void Advance(TweenUpdate mode, float scaledDelta, float unscaledDelta);
    // Drops every tween without completing it.
    void Clear();
    // Running tweens, a sequence counting once.
    std::size_t activeCount() const { return live_; }
    // Grows the pool ahead of need, so a burst of tweens allocates nothing.
    void Reserve(std::size_t tweens);

    // Settings for tweens created from now on.
    bool defaultIgnoreTimeScale() const { return defaultIgnoreTimeScale_; }
    void defaultIgnoreTimeScale(bool value) { defaultIgnoreTimeScale_ = value; }
    Ease defaultEase() const { return defaultEase_; }
    void defaultEase(Ease value) { defaultEase_ = value; }

    // ---- used by the Tween and Sequence handles; stale ids are ignored ----
    TweenId Create(TweenKind kind, float duration);
    // The hot record of a live tween that has not started yet, for its factory to fill in.
    TweenHot* Setup(TweenId id);
    bool IsActive(TweenId id) const;
    void SetDelay(TweenId id, float seconds);
    void SetEase(TweenId id, Ease ease);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetUpdate(TweenId id, TweenUpdate mode);
    void SetIgnoreTimeScale(TweenId id, bool ignore);
    void SetPaused(TweenId id, bool paused);
    // The written component (for quiet ending and Kill by its scene object).
    void SetSubject(TweenId id, const Object& subject);
    // What Kill and Complete match; the tween also ends quietly once it is gone.
    void SetTarget(TweenId id, const Object& target);
    void SetMaterial(TweenId id, const std::shared_ptr<Material>& material, std::string_view property);
    void Kill(TweenId id);
    void Complete(TweenId id);

    // Every running tween of `target` (matched by target, or by the target's scene object); returns how many.
    int KillTarget(const Object& target);
    int KillMaterial(const Material& material);
    int CompleteTarget(const Object& target);

    // Sequences: adds `child` at `time` within the sequence; false (and logged) when that is not allowed.
    bool Insert(TweenId sequence, float time, TweenId child);
    bool Append(TweenId sequence, TweenId child);
    bool Join(TweenId sequence, TweenId child);
    void AppendInterval(TweenId sequence, float seconds);

    // The value callback of a float tween, given once by its factory (no handle can replace it, so it
    // needs no guard against replacing itself while it runs).
    template <class F>
    void OnValue(TweenId id, F&& callback) {
        if (TweenHot* hot = Setup(id); hot && !(hot->flags & tween_flags::kHasValue)) {
            CallbacksOf(id.slot).value[Lane(id.slot)].Emplace(std::forward<F>(callback));
            hot->flags |= tween_flags::kHasValue;
        }
    }
    template <class F>
    void OnUpdate(TweenId id, F&& callback) {
        if (Replaceable(id, tween_flags::kRunningUpdate)) {
            CallbacksOf(id.slot).update[Lane(id.slot)].Emplace(std::forward<F>(callback));
            hot_[id.slot].flags |= tween_flags::kHasUpdate;
        }
    }
    template <class F>
    void OnComplete(TweenId id, F&& callback) {
        if (Replaceable(id, tween_flags::kRunningComplete)) {
            CallbacksOf(id.slot).complete[Lane(id.slot)].Emplace(std::forward<F>(callback));
            hot_[id.slot].flags |= tween_flags::kHasComplete;
        }
    }

  private:
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
    // Callbacks never move once made: one may be running while a new tween grows the pool.
    struct CallbackChunk {
        std::array<ValueCallback, kChunkSize> value;
        std::array<Callback, kChunkSize> update;
        std::array<Callback, kChunkSize> complete;
    };
    struct Busy {
        explicit Busy(TweenEngine& engine);
        ~Busy();
        TweenEngine& engine;
    };

    static std::uint32_t Lane(std::uint32_t slot) { return slot & (kChunkSize - 1); }
    CallbackChunk& CallbacksOf(std::uint32_t slot) { return *chunks_[slot >> kChunkShift]; }
    bool Live(TweenId id) const;
    // Live, and that callback is not running; throws (into the running callback's guard) if it is.
    bool Replaceable(TweenId id, std::uint16_t runningFlag) const;
    // Runs one of a tween's callbacks guarded, marked as running.
    void RunCallback(std::uint32_t slot, std::uint16_t runningFlag, Callback& callback);
    std::uint32_t AllocateSlot();
    void Remove(std::uint32_t slot);
    void Relink(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void FlushPending();
    bool MatchesTarget(std::uint32_t slot, HandleId target) const;
    template <class Visit>
    void ForEachTopLevel(Visit&& visit);

    // Stepping.
    void StepLeaf(std::uint32_t slot, float delta);
    void StepSequence(std::uint32_t slot, float delta);
    bool Start(std::uint32_t slot);
    bool SubjectAlive(std::uint32_t slot) const;
    // Writes the eased fraction `eased` to the target; false when the target is gone.
    bool Apply(std::uint32_t slot, float eased);
    void Finish(std::uint32_t slot, bool finished);
    void CompleteNow(std::uint32_t slot);
    void MoveSequence(std::uint32_t slot, std::uint32_t completed, float time);
    void SweepTo(std::uint32_t slot, float position);
    void GotoChild(std::uint32_t slot, float local, float previousLocal);
    float PassPosition(std::uint32_t slot, std::uint32_t pass, float time) const;

    Scene& scene_;
    std::uint32_t id_;
    std::vector<TweenHot> hot_;
    std::vector<TweenBook> book_;
    std::vector<TweenCold> cold_;
    std::vector<std::unique_ptr<CallbackChunk>> chunks_;
    std::vector<std::uint32_t> free_;
    std::array<std::vector<std::uint32_t>, 2> active_;  // dense, per update mode
    std::vector<std::uint32_t> pending_;  // slots to relink or release once the pool is not busy
    std::size_t live_ = 0;
    int busy_ = 0;
    bool defaultIgnoreTimeScale_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace crusher
