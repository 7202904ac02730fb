/*
 * Greys materials out by writing one float, along two routes. The per-object calls share
 * SetTransition, which walks the renderers under an object, while the switch-all calls walk
 * Material::AllMaterials. On a material reached by both, the later call wins, so an object meant
 * to stay coloured has to be coloured again after SwitchAllGray.
 */
#include "presentation/MonoChromeManager.h"

#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Shader.h"

namespace crusher {

namespace {
constexpr const char* kTransition = "_TransitionValue";
constexpr const char* kBlend = "_BlendColor";
}  // namespace

void MonoChromeManager::Start() {
    for (const Ref<SceneObject>& object : ColouredObjects) {
        // An entry left empty in the scene is skipped; the others still get their colour.
        if (SceneObject* target = object.get()) MakeObjectColoured(*target);
    }
}

void MonoChromeManager::SetTransition(SceneObject& objectTo, float value) {
    for (Renderer* renderer : objectTo.GetComponentsInChildren<Renderer>(true)) {
        for (const MaterialRef& material : renderer->materials()) {
            if (material) material->SetFloat(kTransition, value);
        }
    }
}

void MonoChromeManager::MakeObjectColoured(SceneObject& objectTo) {
    SetTransition(objectTo, kColoured);
}

// Writes the transition value alone; the grey mixed in is whatever _BlendColor the material
// already holds, since grayColor is applied in SwitchAllGray.
void MonoChromeManager::MakeObjectGray(SceneObject& objectTo) {
    SetTransition(objectTo, kGray);
}

void MonoChromeManager::SwitchAllGray() {
    for (Material* material : Material::AllMaterials()) {
        material->SetColor(kBlend, grayColor);
        material->SetFloat(kTransition, kGray);
    }
}

void MonoChromeManager::SwitchAllColoured() {
    // The blend colour stays as it was, because a transition of 0 shows full colour whatever grey
    // is set.
    for (Material* material : Material::AllMaterials()) material->SetFloat(kTransition, kColoured);
}

void MonoChromeManager::SwitchProjectMaterials() {
    const ShaderRef monochrome = Shader::Find("MonoChrome");
    // Checked before the loop, so a missing shader leaves every material as it was.
    if (!monochrome) {
        Log::Error("MonoChromeManager: no shader named \"MonoChrome\"; the materials keep their shaders");
        return;
    }
    for (Material* material : Material::AllMaterials()) {
        const std::string& shader = material->shaderName();
        // Names are compared whole, so a shader whose name merely contains "Diffuse" is not
        // replaced.
        if (shader == "Standard" || shader == "Diffuse") material->shader(monochrome);
    }
}

void MonoChromeManager::Reflect(TypeBuilder<MonoChromeManager>& type) {
    type.Field("grayColor", &MonoChromeManager::grayColor)
        .Field("ColouredObjects", &MonoChromeManager::ColouredObjects)
        .Method("SwitchAllGray", &MonoChromeManager::SwitchAllGray)
        .Method("SwitchAllColoured", &MonoChromeManager::SwitchAllColoured)
        .Method("SwitchProjectMaterials", &MonoChromeManager::SwitchProjectMaterials);
}

}  // namespace crusher
