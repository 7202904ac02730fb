#pragma once
// An animation player: named clips, the current clip, play and stop, and whether it plays the current
// clip by itself whenever it is enabled. Clips are data here (name, length, looping); their curves
// come with the drawing back end. Time advances in scaled seconds while a clip plays.
// File form: {"type": "AnimationPlayer", "clips": [{"name": "Open", "length": 0.5, "loop": false}],
//             "clip": "Open", "playAutomatically": true}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Behaviour.h"
#include "core/FieldCodec.h"

namespace crusher {

template <class T>
class TypeBuilder;

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

template <>
struct Codec<AnimationClipRef> {
    using Prepared = AnimationClipRef;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(AnimationClipRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

class AnimationPlayer : public Behaviour {
  public:
    // The clip Play() plays; may be none.
    const AnimationClipRef& clip() const;
    void clip(AnimationClipRef value);
    // The player's clip of that name; nullptr when it has none.
    AnimationClipRef GetClip(std::string_view name) const;
    const std::vector<AnimationClipRef>& clips() const { return clips_; }
    void AddClip(AnimationClipRef clip);

    bool playAutomatically() const { return playAutomatically_; }
    void playAutomatically(bool value) { playAutomatically_ = value; }

    // Plays the current clip from its start; false when there is none.
    bool Play();
    // Plays the named clip; false when the player has no such clip.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    // Seconds into the playing clip.
    float time() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<AnimationPlayer>& type);

  private:
    void Resolve() const;

    std::vector<AnimationClipRef> clips_;
    std::string clipName_;
    bool playAutomatically_ = true;
    mutable AnimationClipRef clip_;
    mutable bool resolved_ = false;  // clipName_ turned into clip_
    AnimationClipRef playing_;
    float time_ = 0.0f;
};

}  // namespace crusher
