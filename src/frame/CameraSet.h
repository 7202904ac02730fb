#pragma once
// A camera and how to adapt it to tall phones: a perspective camera takes a wider field of view; an
// orthographic one scales its size as a canvas scaler would, following the width, the height or a blend.

#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

class Camera;
template <class T>
class FieldBuilder;

struct CameraSet {
    static constexpr float kLogBase = 2.0f;

    Ref<Camera> camera;
    bool isOrthographic = false;
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;
    float OverYFov = 60.0f;

    bool isPerspective() const { return !isOrthographic; }
    // Does nothing without a camera or on a screen that is not a tall phone.
    void Apply() const;

    static void Reflect(FieldBuilder<CameraSet>& record);
};

}  // namespace crusher
