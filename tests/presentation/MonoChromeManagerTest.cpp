/*
 * Checks how MonoChromeManager turns materials grey or coloured through the float
 * _TransitionValue, where 0 means coloured. Start and MakeObjectGray work on a renderer's own
 * material instances, the SwitchAll calls on all materials in memory, and SwitchProjectMaterials
 * changes shaders. A test therefore has to read the matching side: materials() for instances,
 * sharedMaterial() for the asset.
 */
#include "presentation/MonoChromeManager.h"

#include "presentation/PresentationFixture.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace crusher::test {
namespace {

class MonoChromeTest : public PresentationTest {
  protected:
    // A renderer with one shared material of the shader, authored grey.
    MeshRenderer& Painted(SceneObject& object, const std::string& shader = "Standard") {
        auto material = std::make_shared<Material>(shader);
        material->SetFloat("_TransitionValue", MonoChromeManager::kGray);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterial(material);
        return renderer;
    }
    static float Transition(MeshRenderer& renderer) {
        // Reads the renderer's instance, where the calls for single objects write. The value of
        // the shared asset does not show their effect.
        return renderer.materials().at(0)->GetFloat("_TransitionValue");
    }
};

TEST_F(MonoChromeTest, StartColoursTheListedObjectsAndTheirInactiveChildrenOnly) {
    SceneObject& hero = Make("Hero");
    MeshRenderer& body = Painted(hero);
    SceneObject& hat = Make("Hat", &hero.transform());
    MeshRenderer& hatRenderer = Painted(hat);
    hat.SetActive(false);
    SceneObject& extra = Make("Extra");
    MeshRenderer& extraRenderer = Painted(extra);
    // Sharing the hero's material asset must not colour the extra.
    extraRenderer.sharedMaterial(body.sharedMaterial());

    MonoChromeManager& manager = Make("Manager").AddComponent<MonoChromeManager>();
    // Filled before the first frame, because Start goes through the list then. The second entry
    // refers to no object.
    manager.ColouredObjects = {Ref<SceneObject>(hero), Ref<SceneObject>()};
    Frames(1);

    EXPECT_FLOAT_EQ(Transition(body), 0.0f);
    EXPECT_FLOAT_EQ(Transition(hatRenderer), 0.0f) << "inactive children count";
    EXPECT_FLOAT_EQ(extraRenderer.sharedMaterial()->GetFloat("_TransitionValue"), MonoChromeManager::kGray)
        << "the hero's own instances change, not the shared asset";
    EXPECT_TRUE(log.errors().empty()) << "an empty entry is skipped";

    // Takes effect during the call, so the check needs no further frame.
    manager.MakeObjectGray(hero);
    EXPECT_FLOAT_EQ(Transition(body), MonoChromeManager::kGray);
}

TEST_F(MonoChromeTest, AnEmptyListMakesStartDoNothing) {
    MeshRenderer& renderer = Painted(Make("Crate"));
    Make("Manager").AddComponent<MonoChromeManager>();
    Frames(1);
    // The material was authored with kGray, so any colouring by Start would show as a different
    // value.
    EXPECT_FLOAT_EQ(renderer.sharedMaterial()->GetFloat("_TransitionValue"), MonoChromeManager::kGray);
}

TEST_F(MonoChromeTest, SwitchingEverythingReachesEveryMaterialInMemory) {
    MonoChromeManager& manager = Make("Manager").AddComponent<MonoChromeManager>();
    // An unusual colour, so finding it in _BlendColor shows that the manager's field was copied.
    manager.grayColor = {0.2f, 0.3f, 0.4f, 1.0f};
    // One on a renderer, one that no renderer uses (an asset in memory).
    MeshRenderer& renderer = Painted(Make("Crate"));
    // Only this pointer holds the material, so a walk over the scene's renderers would miss it;
    // the manager has to find it among the living materials.
    auto loose = std::make_shared<Material>("Diffuse");

    manager.SwitchAllGray();
    for (Material* material : {renderer.sharedMaterial().get(), loose.get()}) {
        EXPECT_FLOAT_EQ(material->GetFloat("_TransitionValue"), 0.9f);
        EXPECT_EQ(material->GetColor("_BlendColor"), manager.grayColor);
    }
    manager.SwitchAllColoured();
    EXPECT_FLOAT_EQ(loose->GetFloat("_TransitionValue"), 0.0f);
}

TEST_F(MonoChromeTest, ProjectMaterialsMoveFromStandardAndDiffuseOnly) {
    auto standard = std::make_shared<Material>("Standard");
    auto diffuse = std::make_shared<Material>("Diffuse");
    auto sprite = std::make_shared<Material>("Sprites/Default");
    // The materials are created first, since the call converts those that exist at that moment.
    // None of them is on a renderer, so being in memory is enough.
    Make("Manager").AddComponent<MonoChromeManager>().SwitchProjectMaterials();
    EXPECT_EQ(standard->shaderName(), "MonoChrome");
    EXPECT_EQ(diffuse->shaderName(), "MonoChrome");
    EXPECT_EQ(sprite->shaderName(), "Sprites/Default");
}

}  // namespace
}  // namespace crusher::test
