/*
 * Parses clip descriptions and runs a playback clock over them. The configured clip name is looked
 * up in the clip list at most once, on first need, and Play copies the chosen clip into playing_,
 * which Update then advances until it wraps or stops. The current clip and the playing clip are
 * separate, so assigning a new current clip leaves running playback alone.
 */
#include "render/AnimationPlayer.h"

#include <cmath>

#include "core/TypeRegistry.h"

namespace crusher {

AnimationClipRef Codec<AnimationClipRef>::Parse(const Json& json, LoadContext& context) {
    if (!json.is_object())
        context.Fail("expected a clip {\"name\": ..., \"length\": ...}, found " + JsonKindName(json));
    auto clip = std::make_shared<AnimationClip>();
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = context.At(it.key());
        if (it.key() == "name") {
            clip->name = Codec<std::string>::Parse(it.value(), context);
        } else if (it.key() == "length") {
            clip->length = ParseFloat(it.value(), context);
            if (clip->length < 0.0f) context.Fail("a clip's length cannot be negative");
        } else if (it.key() == "loop") {
            clip->loop = Codec<bool>::Parse(it.value(), context);
        } else {
            context.Fail("a clip has name, length and loop; not \"" + it.key() + "\"");
        }
    }
    // Checked after the loop, so a missing name is caught as well as an empty one.
    if (clip->name.empty()) context.Fail("a clip needs a \"name\"");
    return clip;
}

void AnimationPlayer::Resolve() const {
    if (resolved_) return;
    // Set before the lookup, so a failed search is not repeated: a clip added later under that
    // name does not become current.
    resolved_ = true;
    if (!clip_ && !clipName_.empty()) clip_ = GetClip(clipName_);
}

const AnimationClipRef& AnimationPlayer::clip() const {
    Resolve();
    return clip_;
}

void AnimationPlayer::clip(AnimationClipRef value) {
    // Marks the name as settled, so a later Resolve cannot replace an explicit null with the named
    // clip.
    resolved_ = true;
    clip_ = std::move(value);
}

AnimationClipRef AnimationPlayer::GetClip(std::string_view name) const {
    // With duplicate names the earliest entry wins.
    for (const auto& clip : clips_) {
        if (clip && clip->name == name) return clip;
    }
    return nullptr;
}

void AnimationPlayer::AddClip(AnimationClipRef clip) {
    if (clip) clips_.push_back(std::move(clip));
}

bool AnimationPlayer::Play() {
    const AnimationClipRef& current = clip();
    if (!current) return false;
    playing_ = current;
    time_ = 0.0f;
    return true;
}

bool AnimationPlayer::Play(std::string_view name) {
    AnimationClipRef named = GetClip(name);
    if (!named) return false;
    playing_ = std::move(named);
    time_ = 0.0f;
    return true;
}

void AnimationPlayer::Stop() {
    playing_.reset();
    time_ = 0.0f;
}

void AnimationPlayer::Awake() {
    Resolve();
}

void AnimationPlayer::OnEnable() {
    if (playAutomatically_) Play();
}

void AnimationPlayer::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (time_ < playing_->length) return;
    // A 0.5 second loop at 0.6 carries on at 0.1, keeping the overshoot. The length check keeps
    // fmod from a zero divisor, which would make time_ NaN; a zero-length loop stops instead.
    if (playing_->loop && playing_->length > 0.0f) {
        time_ = std::fmod(time_, playing_->length);
    } else {
        Stop();
    }
}

void AnimationPlayer::Reflect(TypeBuilder<AnimationPlayer>& type) {
    type.Field("clips", &AnimationPlayer::clips_)
        .Field("clip", &AnimationPlayer::clipName_)
        .Field("playAutomatically", &AnimationPlayer::playAutomatically_)
        .Method("Play", [](AnimationPlayer& player) { player.Play(); })
        .Method("Stop", &AnimationPlayer::Stop);
}

}  // namespace crusher
