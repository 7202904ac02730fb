/*
 * Adapts a camera when the screen is classed as a tall phone. A perspective camera has its field
 * of view replaced, while an orthographic one has its current size multiplied by a factor taken
 * from the screen and the reference resolution. Because that second path starts from the current
 * size, another Apply scales the result again.
 */
#include "frame/CameraSet.h"

#include <algorithm>
#include <cmath>

#include "core/TypeRegistry.h"
#include "frame/Global.h"
#include "frame/InvariantNumber.h"
#include "io/Log.h"
#include "render/Camera.h"

namespace crusher {

void CameraSet::Apply() const {
    if (!camera || !Global::isOverYPhone()) return;
    if (isPerspective()) {
        camera->fieldOfView(OverYFov);
        return;
    }
    // The ratios in float, their logarithms in double, as a canvas scaler blends width and height.
    const float widthRatio = static_cast<float>(Global::screenWidth()) / ReferenceResolution.x;
    const float heightRatio = static_cast<float>(Global::screenHeight()) / ReferenceResolution.y;
    const auto a = static_cast<float>(std::log(static_cast<double>(widthRatio)) / std::log(double{kLogBase}));
    const auto b =
        static_cast<float>(std::log(static_cast<double>(heightRatio)) / std::log(double{kLogBase}));
    const float t = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms gives a weighted geometric mean. On a 1080x2400 screen against
    // 1080x1920 the ratios are 1 and 1.25: weight 0 gives scale 1, 0.5 about 1.118, and 1 gives
    // 1.25, which takes a size of 5 to 6.25.
    const float scale = std::pow(kLogBase, a + (b - a) * t);
    const float size = camera->orthographicSize();
    const float newSize = size - size * (1.0f - scale);
    camera->orthographicSize(newSize);
    Log::Info("Camera Size : " + InvariantNumber::Format(newSize) +
              " // Scale Factor : " + InvariantNumber::Format(scale));
}

void CameraSet::Reflect(FieldBuilder<CameraSet>& record) {
    record.Field("Camera", &CameraSet::camera)
        .Field("isOrthographic", &CameraSet::isOrthographic)
        .Field("ReferenceResolution", &CameraSet::ReferenceResolution)
        .Field("MatchWidthOrHeight", &CameraSet::MatchWidthOrHeight)
        .Field("OverYFov", &CameraSet::OverYFov);
}

}  // namespace crusher
