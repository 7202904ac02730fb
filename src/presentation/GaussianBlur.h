#pragma once
// Blurs a camera's finished picture with a two-pass shader (horizontal, then vertical), `blurTimes`
// rounds of both. The picture handed in as the source is blurred in place.

#include <memory>
#include <string>

#include "core/Behaviour.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Material;
class RenderTexture;

class GaussianBlur : public Behaviour {
  public:
    std::string shader = "Hidden/GaussianBlur";
    int blurTimes = 2;
    float blurSize = 1.0f;
    std::shared_ptr<Material> material;

    void Start() override;
    // The post-processing step: `source` is overwritten by its blurred picture, then copied to `destination`.
    void OnRenderImage(RenderTexture& source, RenderTexture& destination);

    static void Reflect(TypeBuilder<GaussianBlur>& type);

  private:
    std::shared_ptr<Material> copy_;
};

}  // namespace crusher
