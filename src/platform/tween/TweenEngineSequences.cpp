// TweenEngine, continued: sequences. A sequence moves a playhead through one pass at a time and sets
// each child it passes to where the playhead is; the pool, stepping and ending are in TweenEngine.cpp.

#include <algorithm>
#include <cmath>
#include <string>

#include "io/Log.h"
#include "tween/TweenEngine.h"
#include "tween/TweenTargets.h"

namespace crusher {

using namespace tween_flags;

namespace {

struct PassPoint {
    std::uint32_t completed;
    float time;
};

// Where a nested tween is `local` seconds into its whole length.
PassPoint MapLocalTime(const TweenHot& hot, float local) {
    const float duration = hot.duration;
    const auto loops = static_cast<std::uint32_t>(std::max(hot.loops, 1));
    if (!(duration > 0.0f)) return {loops - 1, 0.0f};
    const float passes = std::floor(local / duration);
    if (passes >= static_cast<float>(loops)) return {loops - 1, duration};
    return {static_cast<std::uint32_t>(passes), std::clamp(local - passes * duration, 0.0f, duration)};
}

}  // namespace

void TweenEngine::StepSequence(std::uint32_t slot, float delta) {
    {
        TweenHot& hot = hot_[slot];
        if (hot.delay > 0.0f) {
            hot.delay -= delta;
            if (hot.delay > 0.0f) return;
            delta = -hot.delay;
            hot.delay = 0.0f;
        }
    }
    if (!(hot_[slot].flags & kStarted) && !Start(slot)) {
        Remove(slot);
        return;
    }
    if ((hot_[slot].flags & kChecksTarget) && !TweenTargets::Alive(cold_[slot])) {
        Remove(slot);  // its target is gone: end quietly
        return;
    }
    TweenHot& hot = hot_[slot];
    const float duration = hot.duration;
    float time = hot.time + delta;
    std::uint32_t completed = hot.completed;
    bool finished = false;
    if (!(duration > 0.0f)) {
        finished = true;
        if (hot.loops > 0) completed = static_cast<std::uint32_t>(hot.loops - 1);
        time = 0.0f;
    } else if (time >= duration) {
        float passes = std::floor(time / duration);
        if (hot.loops > 0 &&
            passes > static_cast<float>(static_cast<std::uint32_t>(hot.loops - 1) - completed)) {
            finished = true;
            completed = static_cast<std::uint32_t>(hot.loops - 1);
            time = duration;
        } else {
            // Passes beyond the last two would only sweep the same children again; skipping an even
            // number of them keeps a yo-yo on the same leg.
            if (passes > 2.0f) {
                const std::uint32_t skip = (static_cast<std::uint32_t>(passes) - 2u) & ~1u;
                hot.completed += skip;
                completed += skip;
                passes -= static_cast<float>(skip);
            }
            completed += static_cast<std::uint32_t>(passes);
            time = std::clamp(time - passes * duration, 0.0f, duration);
        }
    }
    MoveSequence(slot, completed, time);
    if (hot_[slot].flags & kDead) return;
    Finish(slot, finished);
}

float TweenEngine::PassPosition(std::uint32_t slot, std::uint32_t pass, float time) const {
    const TweenHot& hot = hot_[slot];
    if (!(hot.duration > 0.0f)) return 0.0f;
    float fraction = time / hot.duration;
    if (hot.loopType == LoopType::Yoyo && (pass & 1u)) fraction = 1.0f - fraction;
    return hot.duration * EaseValue(hot.ease, fraction);
}

// Walks pass by pass to (`completed`, `time`), so children see every end and every rewind on the way.
void TweenEngine::MoveSequence(std::uint32_t slot, std::uint32_t completed, float time) {
    const bool restart = hot_[slot].loopType == LoopType::Restart;
    const float duration = hot_[slot].duration;
    while (hot_[slot].completed < completed) {
        const std::uint32_t pass = hot_[slot].completed;
        SweepTo(slot, PassPosition(slot, pass, duration));
        if (hot_[slot].flags & kDead) return;
        hot_[slot].completed = pass + 1;
        hot_[slot].time = 0.0f;
        if (restart) SweepTo(slot, PassPosition(slot, pass + 1, 0.0f));
        if (hot_[slot].flags & kDead) return;
    }
    while (hot_[slot].completed > completed) {
        const std::uint32_t pass = hot_[slot].completed;
        SweepTo(slot, PassPosition(slot, pass, 0.0f));
        if (hot_[slot].flags & kDead) return;
        hot_[slot].completed = pass - 1;
        hot_[slot].time = duration;
        if (restart) SweepTo(slot, PassPosition(slot, pass - 1, duration));
        if (hot_[slot].flags & kDead) return;
    }
    hot_[slot].time = time;
    SweepTo(slot, PassPosition(slot, completed, time));
}

// Moves the sequence's playhead to `position` within the pass. Children whose span the move touches are
// set to where the playhead now is, in order of play when moving forward and in reverse when moving
// back, so the child nearest the playhead has the last word on a value that several children animate.
void TweenEngine::SweepTo(std::uint32_t slot, float position) {
    const float previous = cold_[slot].position;
    cold_[slot].position = position;
    const bool forward = position >= previous;
    const float low = std::min(previous, position);
    const float high = std::max(previous, position);
    const std::size_t count = cold_[slot].children.size();
    for (std::size_t n = 0; n < count; ++n) {
        // Copied: a child's callback may grow the pool and move the list.
        const SequenceChild child = cold_[slot].children[forward ? n : count - 1 - n];
        if (child.start > high || child.start + child.span < low) continue;
        GotoChild(child.slot, position - child.start, previous - child.start);
        if (hot_[slot].flags & kDead) return;
    }
}

void TweenEngine::GotoChild(std::uint32_t slot, float local, float previousLocal) {
    if (hot_[slot].flags & (kGone | kDead)) return;
    if (hot_[slot].kind == TweenKind::Sequence && (hot_[slot].flags & kChecksTarget) &&
        !TweenTargets::Alive(cold_[slot])) {
        hot_[slot].flags |= kGone;
        return;
    }
    if (!(hot_[slot].flags & kStarted)) {
        if (!Start(slot)) {
            hot_[slot].flags |= kGone;  // its target vanished: the rest of the sequence plays on
            return;
        }
        previousLocal = -1.0f;  // just reached: an end reached in this same step still counts
    }
    TweenHot& hot = hot_[slot];
    const float span = hot.duration * static_cast<float>(std::max(hot.loops, 1));
    local = std::clamp(local, 0.0f, span);
    const bool reachedEnd = previousLocal < span && local >= span;
    const PassPoint point = MapLocalTime(hot, local);
    if (hot.kind == TweenKind::Sequence) {
        MoveSequence(slot, point.completed, point.time);
        if (hot_[slot].flags & kDead) return;
    } else {
        hot.completed = point.completed;
        hot.time = point.time;
        if (!Apply(slot, EaseValue(hot.ease, hot.PassFraction(local >= span)))) {
            hot_[slot].flags |= kGone;
            return;
        }
        if (hot_[slot].flags & kDead) return;
    }
    const std::uint16_t flags = hot_[slot].flags;
    CallbackChunk& callbacks = CallbacksOf(slot);
    const std::uint32_t lane = Lane(slot);
    if (flags & kHasUpdate) {
        RunCallback(slot, kRunningUpdate, callbacks.update[lane]);
        if (hot_[slot].flags & kDead) return;
    }
    if (reachedEnd && (flags & kHasComplete)) {
        RunCallback(slot, kRunningComplete, callbacks.complete[lane]);
    }
}

bool TweenEngine::Insert(TweenId sequence, float time, TweenId child) {
    auto refuse = [](const char* why) {
        Log::Error(std::string("Tween: ") + why);
        return false;
    };
    if (!Live(sequence) || !Live(child)) {
        return refuse("cannot add to a sequence: the sequence or the tween has ended");
    }
    if (hot_[sequence.slot].kind != TweenKind::Sequence)
        return refuse("tweens can only be added to a sequence");
    if (sequence.slot == child.slot) return refuse("a sequence cannot contain itself");
    if (hot_[sequence.slot].flags & kStarted) return refuse("cannot add to a sequence that has started");
    // Its length is already part of the sequence around it.
    if (hot_[sequence.slot].flags & kNested)
        return refuse("cannot add to a sequence inside another sequence");
    if (hot_[child.slot].flags & (kStarted | kNested)) {
        return refuse("a tween can be added to one sequence only, before it starts");
    }
    TweenHot& nested = hot_[child.slot];
    if (nested.loops < 0) nested.loops = 1;  // an endless child would never let the sequence move on
    const float start = std::max(time, 0.0f) + nested.delay;
    nested.delay = 0.0f;
    const float span = nested.duration * static_cast<float>(nested.loops);
    nested.flags |= kNested;
    --live_;
    TweenCold& cold = cold_[sequence.slot];
    cold.children.push_back({child.slot, start, span});
    cold.lastStart = start;
    hot_[sequence.slot].SetDuration(std::max(hot_[sequence.slot].duration, start + span));
    if (busy_) {
        pending_.push_back(child.slot);
    } else {
        Relink(child.slot);
    }
    return true;
}

bool TweenEngine::Append(TweenId sequence, TweenId child) {
    if (!Live(sequence)) return Insert(sequence, 0.0f, child);
    return Insert(sequence, hot_[sequence.slot].duration, child);
}

bool TweenEngine::Join(TweenId sequence, TweenId child) {
    if (!Live(sequence)) return Insert(sequence, 0.0f, child);
    return Insert(sequence, cold_[sequence.slot].lastStart, child);
}

void TweenEngine::AppendInterval(TweenId sequence, float seconds) {
    TweenHot* hot = Setup(sequence);
    if (!hot || hot->kind != TweenKind::Sequence || !(seconds > 0.0f)) return;
    cold_[sequence.slot].lastStart = hot->duration;
    hot->SetDuration(hot->duration + seconds);
}

}  // namespace crusher
