#include "tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Scene.h"
#include "io/Log.h"
#include "render/Material.h"
#include "tween/TweenTargets.h"

namespace crusher {

using namespace tween_flags;

namespace {

// Engines by id; ids are never reused, so a handle from a closed scene finds nothing.
std::vector<TweenEngine*>& Engines() {
    static std::vector<TweenEngine*> engines{nullptr};
    return engines;
}

// Moves a tween's clock on by `delta`; true once its last pass has ended.
bool AdvanceTime(TweenHot& hot, float delta) {
    hot.time += delta;
    if (hot.time < hot.duration) return false;
    if (!(hot.duration > 0.0f)) {
        // Zero-length tweens end at once, endless ones too: they have nothing to repeat.
        if (hot.loops > 0) hot.completed = static_cast<std::uint32_t>(hot.loops - 1);
        hot.time = 0.0f;
        return true;
    }
    const float passes = std::floor(hot.time / hot.duration);
    if (hot.loops > 0 &&
        passes > static_cast<float>(static_cast<std::uint32_t>(hot.loops - 1) - hot.completed)) {
        hot.completed = static_cast<std::uint32_t>(hot.loops - 1);
        hot.time = hot.duration;
        return true;
    }
    hot.completed += static_cast<std::uint32_t>(passes);
    hot.time = std::clamp(hot.time - passes * hot.duration, 0.0f, hot.duration);
    return false;
}

}  // namespace

TweenEngine::Busy::Busy(TweenEngine& e) : engine(e) {
    ++engine.busy_;
}
TweenEngine::Busy::~Busy() {
    if (--engine.busy_ == 0) engine.FlushPending();
}

TweenEngine::TweenEngine(Scene& scene) : scene_(scene), id_(static_cast<std::uint32_t>(Engines().size())) {
    Engines().push_back(this);
}

TweenEngine::~TweenEngine() {
    Clear();
    Engines()[id_] = nullptr;
}

TweenEngine* TweenEngine::Find(std::uint32_t engineId) {
    auto& engines = Engines();
    return engineId < engines.size() ? engines[engineId] : nullptr;
}

void TweenEngine::Reserve(std::size_t tweens) {
    hot_.reserve(tweens);
    book_.reserve(tweens);
    cold_.reserve(tweens);
    free_.reserve(tweens);
    pending_.reserve(tweens);
    for (auto& list : active_) list.reserve(tweens);
    while (chunks_.size() * kChunkSize < tweens) chunks_.push_back(std::make_unique<CallbackChunk>());
}

// ---------------------------------------------------------------- pool

std::uint32_t TweenEngine::AllocateSlot() {
    if (!free_.empty()) {
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        book_[slot].free = false;
        return slot;
    }
    const auto slot = static_cast<std::uint32_t>(hot_.size());
    hot_.emplace_back();
    book_.emplace_back();
    cold_.emplace_back();
    if ((slot >> kChunkShift) >= chunks_.size()) chunks_.push_back(std::make_unique<CallbackChunk>());
    return slot;
}

TweenId TweenEngine::Create(TweenKind kind, float duration) {
    const std::uint32_t slot = AllocateSlot();
    TweenHot& hot = hot_[slot];
    hot = TweenHot{};
    hot.kind = kind;
    hot.SetDuration(duration);
    // A sequence's children carry their own eases; one over the whole would distort them.
    hot.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase_;
    if (defaultIgnoreTimeScale_) hot.flags |= kIgnoreTimeScale;
    ++live_;
    if (busy_) {
        pending_.push_back(slot);
    } else {
        Relink(slot);
    }
    return {id_, slot, book_[slot].generation};
}

bool TweenEngine::Live(TweenId id) const {
    return id.engine == id_ && id.slot < book_.size() && book_[id.slot].generation == id.generation;
}

bool TweenEngine::IsActive(TweenId id) const {
    return Live(id);
}

bool TweenEngine::Replaceable(TweenId id, std::uint16_t runningFlag) const {
    if (!Live(id)) return false;
    if (hot_[id.slot].flags & runningFlag) {
        throw std::logic_error("a tween callback cannot replace itself while it runs");
    }
    return true;
}

void TweenEngine::RunCallback(std::uint32_t slot, std::uint16_t runningFlag, Callback& callback) {
    const auto wasRunning =
        static_cast<std::uint16_t>(hot_[slot].flags & runningFlag);  // already, further up
    hot_[slot].flags |= runningFlag;
    Scene::Guarded([&] { callback(); });
    // By index again: the callback may have grown the pool.
    hot_[slot].flags = static_cast<std::uint16_t>((hot_[slot].flags & ~runningFlag) | wasRunning);
}

TweenHot* TweenEngine::Setup(TweenId id) {
    if (!Live(id) || (hot_[id.slot].flags & kStarted)) return nullptr;
    return &hot_[id.slot];
}

void TweenEngine::Remove(std::uint32_t slot) {
    Busy busy(*this);
    TweenHot& hot = hot_[slot];
    if (hot.flags & kDead) return;
    hot.flags |= kDead;
    if (++book_[slot].generation == 0) book_[slot].generation = 1;
    if (!(hot.flags & kNested)) --live_;
    if (hot.kind == TweenKind::Sequence) {
        for (std::size_t i = 0; i < cold_[slot].children.size(); ++i) Remove(cold_[slot].children[i].slot);
    }
    pending_.push_back(slot);
}

void TweenEngine::Relink(std::uint32_t slot) {
    TweenBook& book = book_[slot];
    const TweenHot& hot = hot_[slot];
    const std::int8_t wanted =
        book.free || (hot.flags & (kDead | kNested)) ? std::int8_t{-1} : static_cast<std::int8_t>(hot.mode);
    if (book.list == wanted) return;
    if (book.list >= 0) {
        auto& list = active_[static_cast<std::size_t>(book.list)];
        const std::uint32_t last = list.back();
        list[book.denseIndex] = last;
        book_[last].denseIndex = book.denseIndex;
        list.pop_back();
    }
    if (wanted >= 0) {
        auto& list = active_[static_cast<std::size_t>(wanted)];
        book.denseIndex = static_cast<std::uint32_t>(list.size());
        list.push_back(slot);
    }
    book.list = wanted;
}

void TweenEngine::Release(std::uint32_t slot) {
    CallbackChunk& chunk = CallbacksOf(slot);
    const std::uint32_t lane = Lane(slot);
    chunk.value[lane].Reset();
    chunk.update[lane].Reset();
    chunk.complete[lane].Reset();
    // Links are only ever written through SetSubject, SetTarget and SetMaterial (which all mark the
    // tween as checking its target) and by sequences; the rest keep them clean and untouched.
    if ((hot_[slot].flags & kChecksTarget) || hot_[slot].kind == TweenKind::Sequence) {
        TweenCold& cold = cold_[slot];
        cold.subject = cold.target = cold.owner = {};
        cold.subjectKind = cold.targetKind = 0;
        cold.material.reset();
        cold.materialKey = nullptr;
        cold.property.clear();
        cold.children.clear();  // keeps its capacity for the next sequence in this slot
        cold.position = cold.lastStart = 0.0f;
    }
    book_[slot].free = true;
    free_.push_back(slot);
}

void TweenEngine::FlushPending() {
    // Releasing runs the destructors of captured state, which may reach the pool again.
    ++busy_;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::uint32_t slot = pending_[i];
        Relink(slot);
        if ((hot_[slot].flags & kDead) && !book_[slot].free) Release(slot);
    }
    pending_.clear();
    --busy_;
}

void TweenEngine::Clear() {
    Busy busy(*this);
    for (std::uint32_t slot = 0; slot < hot_.size(); ++slot) {
        if (!book_[slot].free) Remove(slot);
    }
}

// ---------------------------------------------------------------- settings

void TweenEngine::SetDelay(TweenId id, float seconds) {
    if (TweenHot* hot = Setup(id); hot && !(hot->flags & kNested)) {
        hot->delay = seconds > 0.0f ? seconds : 0.0f;
    }
}

void TweenEngine::SetEase(TweenId id, Ease ease) {
    if (Live(id)) hot_[id.slot].ease = ease;
}

void TweenEngine::SetLoops(TweenId id, int loops, LoopType type) {
    TweenHot* hot = Setup(id);
    if (!hot || (hot->flags & kNested)) return;
    hot->loops = loops < 0 ? -1 : std::max(loops, 1);
    hot->loopType = type;
}

void TweenEngine::SetUpdate(TweenId id, TweenUpdate mode) {
    if (!Live(id) || (hot_[id.slot].flags & kNested)) return;
    hot_[id.slot].mode = mode;
    if (busy_) {
        pending_.push_back(id.slot);
    } else {
        Relink(id.slot);
    }
}

void TweenEngine::SetIgnoreTimeScale(TweenId id, bool ignore) {
    if (!Live(id)) return;
    auto& flags = hot_[id.slot].flags;
    flags = ignore ? (flags | kIgnoreTimeScale) : (flags & ~kIgnoreTimeScale);
}

void TweenEngine::SetPaused(TweenId id, bool paused) {
    if (!Live(id)) return;
    auto& flags = hot_[id.slot].flags;
    flags = paused ? (flags | kPaused) : (flags & ~kPaused);
}

void TweenEngine::SetSubject(TweenId id, const Object& subject) {
    if (!Live(id)) return;
    TweenTargets::LinkSubject(cold_[id.slot], subject);
    hot_[id.slot].flags |= kChecksTarget;
}

void TweenEngine::SetTarget(TweenId id, const Object& target) {
    if (!Live(id)) return;
    TweenTargets::LinkTarget(cold_[id.slot], target);
    hot_[id.slot].flags |= kChecksTarget;
}

void TweenEngine::SetMaterial(TweenId id, const std::shared_ptr<Material>& material,
                              std::string_view property) {
    if (!Live(id) || !material) return;
    TweenCold& cold = cold_[id.slot];
    cold.material = material;
    cold.materialKey = material.get();
    cold.property.assign(property);
    hot_[id.slot].flags |= kChecksTarget;
}

// ---------------------------------------------------------------- ending

void TweenEngine::Kill(TweenId id) {
    if (Live(id) && !(hot_[id.slot].flags & kNested)) Remove(id.slot);
}

void TweenEngine::Complete(TweenId id) {
    if (!Live(id) || (hot_[id.slot].flags & kNested)) return;
    Busy busy(*this);
    CompleteNow(id.slot);
}

bool TweenEngine::MatchesTarget(std::uint32_t slot, HandleId target) const {
    const TweenCold& cold = cold_[slot];
    return cold.target == target || cold.owner == target;
}

template <class Visit>
void TweenEngine::ForEachTopLevel(Visit&& visit) {
    // Running lists first, then tweens made during this pass that are not filed in a list yet.
    for (auto& list : active_) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::uint32_t slot = list[i];
            if (!(hot_[slot].flags & (kDead | kNested))) visit(slot);
        }
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::uint32_t slot = pending_[i];
        if (book_[slot].list < 0 && !book_[slot].free && !(hot_[slot].flags & (kDead | kNested))) visit(slot);
    }
}

int TweenEngine::KillTarget(const Object& target) {
    Busy busy(*this);  // removals wait until the scan is over
    const HandleId id = target.handle();
    int killed = 0;
    ForEachTopLevel([&](std::uint32_t slot) {
        if (!MatchesTarget(slot, id)) return;
        Remove(slot);
        ++killed;
    });
    return killed;
}

int TweenEngine::KillMaterial(const Material& material) {
    Busy busy(*this);
    int killed = 0;
    ForEachTopLevel([&](std::uint32_t slot) {
        if (cold_[slot].materialKey != &material) return;
        Remove(slot);
        ++killed;
    });
    return killed;
}

int TweenEngine::CompleteTarget(const Object& target) {
    Busy busy(*this);
    const HandleId id = target.handle();
    std::vector<TweenId> matches;
    ForEachTopLevel([&](std::uint32_t slot) {
        if (MatchesTarget(slot, id)) matches.push_back({id_, slot, book_[slot].generation});
    });
    int completed = 0;
    for (const TweenId& match : matches) {
        // An earlier completion callback may have ended this one already.
        if (!Live(match)) continue;
        CompleteNow(match.slot);
        ++completed;
    }
    return completed;
}

void TweenEngine::CompleteNow(std::uint32_t slot) {
    if (hot_[slot].flags & (kDead | kNested)) return;
    hot_[slot].delay = 0.0f;
    if (!(hot_[slot].flags & kStarted) && !Start(slot)) {
        Remove(slot);
        return;
    }
    TweenHot& hot = hot_[slot];
    // An endless tween completes at the end of its current pass.
    const std::uint32_t last = hot.loops > 0 ? static_cast<std::uint32_t>(hot.loops - 1) : hot.completed;
    if (hot.kind == TweenKind::Sequence) {
        MoveSequence(slot, last, hot.duration);
        if (hot_[slot].flags & kDead) return;
    } else {
        hot.completed = last;
        hot.time = hot.duration;
        if (!Apply(slot, EaseValue(hot.ease, hot.PassFraction(true)))) {
            Remove(slot);
            return;
        }
    }
    Finish(slot, true);
}

// ---------------------------------------------------------------- stepping

void TweenEngine::Advance(TweenUpdate mode, float scaledDelta, float unscaledDelta) {
    Busy busy(*this);
    // Nothing is filed in or out of the list while busy, so it can be walked by index; tweens made by
    // callbacks join it once this pass is over.
    const auto& list = active_[static_cast<std::size_t>(mode)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = list[i];
        TweenHot& hot = hot_[slot];
        const std::uint16_t flags = hot.flags;
        if ((flags & (kDead | kPaused | kNested)) || hot.mode != mode) continue;
        const float delta = (flags & kIgnoreTimeScale) ? unscaledDelta : scaledDelta;
        // The common case in one place: a started float tween inside its pass, with nothing to look up.
        constexpr std::uint16_t kFastMask = kStarted | kChecksTarget | kHasUpdate | kHasValue;
        if ((flags & kFastMask) == (kStarted | kHasValue) && hot.kind == TweenKind::Float) {
            const float time = hot.time + delta;
            if (time < hot.duration) {
                hot.time = time;
                const float eased = EaseValue(hot.ease, hot.PassFraction(false));
                const float value = hot.from.x * (1.0f - eased) + hot.to.x * eased;
                auto& callback = CallbacksOf(slot).value[Lane(slot)];
                Scene::Guarded([&] { callback(value); });
                continue;
            }
        }
        if (hot.kind == TweenKind::Sequence) {
            StepSequence(slot, delta);
        } else {
            StepLeaf(slot, delta);
        }
    }
}

void TweenEngine::StepLeaf(std::uint32_t slot, float delta) {
    TweenHot& hot = hot_[slot];
    if (hot.delay > 0.0f) {
        hot.delay -= delta;
        if (hot.delay > 0.0f) return;
        delta = -hot.delay;  // the part of this frame after the delay ran out
        hot.delay = 0.0f;
    }
    // Start values are read now, not at creation: the object may have moved since.
    if (!(hot.flags & kStarted) && !Start(slot)) {
        Remove(slot);
        return;
    }
    const bool finished = AdvanceTime(hot, delta);
    if (!Apply(slot, EaseValue(hot.ease, hot.PassFraction(finished)))) {
        Remove(slot);
        return;
    }
    Finish(slot, finished);
}

bool TweenEngine::Start(std::uint32_t slot) {
    TweenHot& hot = hot_[slot];
    // Floats and sequences without a target have nothing to read: their links stay untouched.
    const bool unlinked =
        !(hot.flags & kChecksTarget) && (hot.kind == TweenKind::Float || hot.kind == TweenKind::Sequence);
    if (!unlinked && !TweenTargets::Start(hot, cold_[slot])) return false;
    if (hot.kind == TweenKind::Sequence) cold_[slot].position = 0.0f;
    hot.flags |= kStarted;
    return true;
}

bool TweenEngine::Apply(std::uint32_t slot, float eased) {
    const TweenHot& hot = hot_[slot];
    if (hot.kind != TweenKind::Float) return TweenTargets::Apply(hot, cold_[slot], eased);
    if ((hot.flags & kChecksTarget) && !TweenTargets::Alive(cold_[slot])) return false;
    if (hot.flags & kHasValue) {
        const float value = hot.from.x * (1.0f - eased) + hot.to.x * eased;
        auto& callback = CallbacksOf(slot).value[Lane(slot)];
        Scene::Guarded([&] { callback(value); });
    }
    return true;
}

void TweenEngine::Finish(std::uint32_t slot, bool finished) {
    // The value callback may have killed this tween: then nothing more of it runs.
    const std::uint16_t flags = hot_[slot].flags;
    if (flags & kDead) return;
    CallbackChunk& callbacks = CallbacksOf(slot);
    const std::uint32_t lane = Lane(slot);
    if (flags & kHasUpdate) {
        RunCallback(slot, kRunningUpdate, callbacks.update[lane]);
        if (hot_[slot].flags & kDead) return;
    }
    if (!finished) return;
    // Ended before its completion runs, so the callback sees it gone and may start a successor on the
    // same target; the slot is released only after the callback has returned.
    Remove(slot);
    if (flags & kHasComplete) RunCallback(slot, kRunningComplete, callbacks.complete[lane]);
}

}  // namespace crusher
