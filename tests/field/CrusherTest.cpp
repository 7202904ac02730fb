/*
 * A single crusher is tested here apart from the roster: the spin of its rollers, its list of
 * objects inside, and the mask height it hands to an object's materials. The field starts with an
 * empty record, so the crushers in the scene are those a test makes itself. Rollers are driven by
 * ticking the scene, while the list and the materials change directly in the calls that add or
 * remove an object.
 */
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"

namespace crusher::test {
namespace {

class CrusherUnit : public FieldTest {
  protected:
    CrusherUnit() { StartWith({}); }

    // A Small crusher whose rollers spin with `speed`.
    Crusher& MakeSpinning(float speed) {
        Json json = Resources::ReadJson("Templates/Field/SmallCrusher");
        // The speed is written to the first component of the template's JSON, so the component
        // that spins the rollers has to stay first there.
        json["components"][0]["speed"] = speed;
        variants.push_back(Template::Parse(json, "Templates/Field/SpinningCrusher.json"));
        return Need<Crusher>(scene.Instantiate(*variants.back()));
    }
    // Looks through direct children only, and throws with the roller's name when there is none,
    // since a reference cannot express a missing result.
    static RigidBody& Roller(Crusher& crusher, const char* name) {
        for (Transform* child : crusher.transform().children()) {
            if (child->sceneObject().name() == name) return Need<RigidBody>(child->sceneObject());
        }
        throw std::runtime_error(std::string("the crusher has no ") + name);
    }

    std::vector<TemplateRef> variants;
};

// Both rollers begin at 3.0, so a crusher that added to the spin would miss the expected rate at
// once and drift further each step. Speed 0 must clear the 3.0, and -40 turns the signs round:
// left becomes positive and right negative.
TEST_F(CrusherUnit, RollersAreSetToOppositeSpinsEveryStepNotSpedUp) {
    for (const float speed : {100.0f, 0.0f, -40.0f}) {
        Crusher& crusher = MakeSpinning(speed);
        RigidBody& left = Roller(crusher, "RollerLeft");
        RigidBody& right = Roller(crusher, "RollerRight");
        left.angularVelocity({0.0f, 0.0f, 3.0f});
        right.angularVelocity({0.0f, 0.0f, 3.0f});
        // The rate is speed x step length, about the world z axis; zero speed holds them still.
        const float rate = speed * kFrame;
        for (int step = 0; step < 3; ++step) {
            scene.Tick(kFrame);
            EXPECT_TRUE(Near(left.angularVelocity(), {0.0f, 0.0f, -rate})) << speed << ", step " << step;
            EXPECT_TRUE(Near(right.angularVelocity(), {0.0f, 0.0f, rate})) << speed << ", step " << step;
        }
    }
}

TEST_F(CrusherUnit, AnObjectAddedTwiceCountsTwiceAndLeavesOneEntryAtATime) {
    Crusher& crusher = MakeCrusher(CrusherLevel::Small);
    auto& twice = Make("Plain", {0.0f, 5.0f, 0.0f});
    auto& other = Make("Plain", {1.0f, 5.0f, 0.0f});
    auto& stranger = Make("Plain", {2.0f, 5.0f, 0.0f});
    crusher.AddObjectsList(twice);
    crusher.AddObjectsList(other);
    crusher.AddObjectsList(twice);
    EXPECT_EQ(crusher.GetCrushableObjectCount(), 3);

    crusher.RemoveObjectsList(stranger);
    EXPECT_EQ(crusher.GetCrushableObjectCount(), 3) << "an unlisted object changes nothing";
    // The list goes from twice, other, twice to other, twice, and the next removal leaves only
    // other.
    crusher.RemoveObjectsList(twice);
    ASSERT_EQ(crusher.GetCrushableObjectCount(), 2);
    EXPECT_EQ(crusher.GetCurrentObjects()[0].get(), &other) << "the first entry goes";
    EXPECT_EQ(crusher.GetCurrentObjects()[1].get(), &twice);
    crusher.RemoveObjectsList(twice);
    EXPECT_EQ(crusher.GetCrushableObjectCount(), 1);
    EXPECT_TRUE(log.errors().empty()) << "objects without a mesh renderer are fine";
}

TEST_F(CrusherUnit, TheMaskHeightGoesIntoTheObjectsOwnMaterialsOnly) {
    Crusher& crusher = MakeCrusher(CrusherLevel::Middle);
    auto& entering = Make("Squeezable", {0.0f, 5.0f, 0.0f});
    auto& elsewhere = Make("Squeezable", {1.0f, 5.0f, 0.0f});
    MeshRenderer& renderer = Need<MeshRenderer>(entering);
    // Held before the object is added, because adding it gives the renderer materials of its own
    // and the shared one must still be at hand to compare.
    const MaterialRef authored = renderer.sharedMaterials().at(0);
    ASSERT_EQ(Need<MeshRenderer>(elsewhere).sharedMaterials().at(0), authored);

    crusher.AddObjectsList(entering);

    EXPECT_FLOAT_EQ(renderer.materials().at(0)->GetFloat("_Y"), 1.5f);
    EXPECT_NE(renderer.materials().at(0), authored);
    EXPECT_FALSE(authored->HasFloat("_Y")) << "the material the template shares is untouched";
}

}  // namespace
}  // namespace crusher::test
