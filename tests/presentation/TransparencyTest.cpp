/*
 * Checks that a trigger region fades whatever enters it and restores it on leaving. The trigger is
 * handed a collider, finds the fade component on that collider's object and starts the change,
 * which then runs over the following frames; the fade writes alpha to its listed renderers, images
 * and labels. Most tests call the trigger's handlers directly and then let time pass, while the
 * last one reaches them through the physics step.
 */
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "presentation/AbstractTranparentOnClose.h"
#include "presentation/PresentationFixture.h"
#include "presentation/TransperentTrigger.h"
#include "render/MeshRenderer.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

namespace crusher::test {
namespace {

// Counts the calls, to tell which operation the trigger chose.
class CountingFade : public AbstractTranparentOnClose {
  public:
    // Counts first, then runs the real fade, so the alpha checks still see its effect.
    void SetTransparent() override {
        ++transparent;
        AbstractTranparentOnClose::SetTransparent();
    }
    int transparent = 0;
};

class TransparencyTest : public PresentationTest {
  protected:
    TransparencyTest() {
        SceneObject& wall = Make("Wall");
        renderer = &wall.AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>("Standard");
        material->color({0.8f, 0.1f, 0.2f, 1.0f});
        // Two material slots, so that a fade reaching only the first one would be noticed.
        renderer->sharedMaterials({material, std::make_shared<Material>("Standard")});
        image = &wall.AddComponent<Image>();
        image->color({0.3f, 0.4f, 0.5f, 1.0f});
        label = &wall.AddComponent<TextLabel>();
        fade = &wall.AddComponent<CountingFade>();
        fade->RenderersToMakeTransparent = {Ref<Renderer>(renderer)};
        fade->ImagesToMakeTransparent = {Ref<Image>(image)};
        fade->LabelTextToMakeTransparent = {Ref<TextLabel>(label)};
        collider = &wall.AddComponent<BoxCollider>();
        // The region sits on its own object and has no collider yet. Tests that call the handlers
        // by hand don't need one; the physics test adds it.
        trigger = &Make("Region").AddComponent<TransperentTrigger>();
    }

    MeshRenderer* renderer = nullptr;
    Image* image = nullptr;
    TextLabel* label = nullptr;
    CountingFade* fade = nullptr;
    BoxCollider* collider = nullptr;
    TransperentTrigger* trigger = nullptr;
};

TEST_F(TransparencyTest, EnteringFadesOnlyAlphaOfEverythingListedAndLeavingBringsItBack) {
    trigger->OnTriggerEnter(*collider);
    For(0.2f);
    EXPECT_EQ(fade->transparent, 1);
    // Alpha starts at 1 and has to reach 0.2 within these 0.2 seconds. The unusual red value shows
    // that the colour is changed in place and not replaced.
    const Color material = renderer->materials()[0]->color();
    EXPECT_FLOAT_EQ(material.a, 0.2f);
    EXPECT_FLOAT_EQ(material.r, 0.8f) << "red, green and blue stay";
    EXPECT_FLOAT_EQ(renderer->materials()[1]->color().a, 0.2f) << "every slot fades";
    EXPECT_FLOAT_EQ(image->color().a, 0.2f);
    EXPECT_FLOAT_EQ(image->color().b, 0.5f);
    EXPECT_FLOAT_EQ(label->color().a, 0.2f);

    trigger->OnTriggerExit(*collider);
    For(0.2f);
    EXPECT_FLOAT_EQ(renderer->materials()[0]->color().a, 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(TransparencyTest, LeavingWithinTheFadeEndsOpaque) {
    trigger->OnTriggerEnter(*collider);
    // Two frames are about 0.033 s, so the exit arrives while the fade is still under way. The
    // later request has to win; a leftover fade would pull alpha back towards 0.2.
    Frames(2);
    trigger->OnTriggerExit(*collider);
    For(0.3f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(renderer->materials()[0]->color().a, 1.0f);
}

TEST_F(TransparencyTest, CollidersWithoutAFadeAndEmptyListsChangeNothing) {
    BoxCollider& stranger = Make("Stranger").AddComponent<BoxCollider>();
    trigger->OnTriggerEnter(stranger);
    trigger->OnTriggerExit(stranger);
    EXPECT_EQ(fade->transparent, 0);

    // The base class can be used as it is, despite its name. Its lists are empty here, and both
    // operations must cope with that without an error.
    auto& empty = Make("Bare").AddComponent<AbstractTranparentOnClose>();
    empty.SetTransparent();
    empty.ResetDefaults();
    Frames(1);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TransparencyTest, TheRegionFadesABodyThatFallsThroughIt) {
    // A trigger volume under a falling body: in, then out, through the physics step.
    SceneObject& region = trigger->sceneObject();
    region.transform().position({0.0f, -2.0f, 0.0f});
    auto& volume = region.AddComponent<BoxCollider>();
    volume.isTrigger(true);
    volume.size({4.0f, 1.0f, 4.0f});
    // The wall carries the collider and the fade, so it is the wall that falls, starting at y = 0.
    // The region spans y from −2.5 to −1.5. With gravity near 9.8 the wall has dropped about 2.8
    // after 0.75 s and so has met it.
    fade->sceneObject().AddComponent<RigidBody>();
    For(0.75f);
    EXPECT_EQ(fade->transparent, 1);
    For(1.5f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f) << "out of the region again";
    // Shows that the wall really passed below the region, so the restored alpha comes from leaving
    // it.
    EXPECT_LT(fade->transform().position().y, -4.0f);
}

}  // namespace
}  // namespace crusher::test
