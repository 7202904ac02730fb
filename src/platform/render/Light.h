#pragma once
// The scene's directional light: it shines along its transform's +z, with a colour, an intensity, the
// ambient light of the sky and the ground around it, and one soft-edged shadow map. The drawing back end
// uses the first enabled light it finds; a scene without one gets a warm key light from above.

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;

class Light : public Component {
  public:
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }
    float intensity() const { return intensity_; }
    void intensity(float value) { intensity_ = value; }
    // Ambient light from above (sky) and below (ground), blended by a surface's facing.
    const Color& ambientSky() const { return ambientSky_; }
    void ambientSky(const Color& value) { ambientSky_ = value; }
    const Color& ambientGround() const { return ambientGround_; }
    void ambientGround(const Color& value) { ambientGround_ = value; }
    bool shadows() const { return shadows_; }
    void shadows(bool value) { shadows_ = value; }
    // 0: no darkening in shadow, 1: only ambient light in shadow.
    float shadowStrength() const { return shadowStrength_; }
    void shadowStrength(float value) { shadowStrength_ = value; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Light>& type);

  private:
    Color color_{1.0f, 0.95f, 0.86f, 1.0f};
    float intensity_ = 1.0f;
    Color ambientSky_{0.52f, 0.58f, 0.68f, 1.0f};
    Color ambientGround_{0.36f, 0.33f, 0.30f, 1.0f};
    bool shadows_ = true;
    float shadowStrength_ = 0.7f;
};

}  // namespace crusher
