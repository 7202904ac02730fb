#pragma once
// Easing curves of the tween library and how a tween repeats. Every curve maps 0 to 0 and 1 to 1 exactly,
// so a tween always lands on its end value whatever its ease.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumTraits.h"

namespace crusher {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween does at the end of one pass when it has loops left: start over, or play back.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// The curves other than the default and linear ones.
float EaseCurve(Ease ease, float t);

// The eased fraction for the elapsed fraction t in [0, 1]. Back and elastic curves leave [0, 1] in between.
// Inline for the default and linear curves, which thousands of tweens evaluate every frame.
inline float EaseValue(Ease ease, float t) {
    // Exact ends for every curve: some of the formulas round a little off 0 and 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::OutQuad) return t * (2.0f - t);
    if (ease == Ease::Linear) return t;
    return EaseCurve(ease, t);
}

template <>
struct EnumTraits<Ease> {
    static constexpr std::array<std::pair<Ease, std::string_view>, 31> entries{{
        {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
        {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
        {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
        {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
        {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
    }};
};

template <>
struct EnumTraits<LoopType> {
    static constexpr std::array<std::pair<LoopType, std::string_view>, 2> entries{{
        {LoopType::Restart, "Restart"},
        {LoopType::Yoyo, "Yoyo"},
    }};
};

}  // namespace crusher
