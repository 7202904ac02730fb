#pragma once
// Drives the grey-out that the materials' shaders carry: "_TransitionValue" runs from 0 (full colour) to
// 0.9 (grey) and "_BlendColor" is the grey mixed in. Before the first frame the listed objects are set to
// full colour, so a scene authored grey starts with its heroes coloured.

#include <vector>

#include "core/MathTypes.h"
#include "core/Ref.h"
#include "frame/Singleton.h"

namespace crusher {

template <class T>
class TypeBuilder;

class MonoChromeManager : public Singleton<MonoChromeManager> {
  public:
    static constexpr float kColoured = 0.0f;
    static constexpr float kGray = 0.9f;

    Color grayColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<Ref<SceneObject>> ColouredObjects;

    void Start() override;

    // Every renderer of the object and its children, inactive ones included, on its own material instances.
    void MakeObjectColoured(SceneObject& objectTo);
    void MakeObjectGray(SceneObject& objectTo);
    // Every material in memory, assets included.
    void SwitchAllGray();
    void SwitchAllColoured();
    // Moves every "Standard" and "Diffuse" material to the "MonoChrome" shader.
    void SwitchProjectMaterials();

    static void Reflect(TypeBuilder<MonoChromeManager>& type);

  private:
    static void SetTransition(SceneObject& objectTo, float value);
};

}  // namespace crusher
