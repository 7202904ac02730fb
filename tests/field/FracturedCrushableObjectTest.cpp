/*
 * Tests what breaking a crushable object does to it, its pieces, the crusher and the money, and
 * how a gear tooth shrinks the grains of those pieces. Each break test starts from Arrived(),
 * which registers the object with the only crusher, then calls Crush() directly and looks at the
 * result at once or after running frames. The pieces are addressed by index: 0 is a loose one, 1
 * and 2 are squeezable and go on to the crusher. The tooth test calls the trigger handler itself,
 * so it needs no physics step.
 */
#include <string>
#include <vector>

#include "field/DeformCrusableObject.h"
#include "field/FieldFixture.h"
#include "field/FracturedCrushableObject.h"
#include "field/GearTooth.h"
#include "physics/Collider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"

namespace crusher::test {
namespace {

class Fracture : public FieldTest {
  protected:
    // The roster must be started before any test body runs, because Arrived() reaches for
    // crusher(0).
    Fracture() { StartWith({CrusherLevel::Middle}); }

    // The breakable object above the crusher, registered with it and aimed there.
    FracturedCrushableObject& Arrived() {
        auto& object = Make<FracturedCrushableObject>("Breakable", {0.0f, 30.0f, 0.0f});
        object.currentCrusher = Ref<Crusher>(crusher(0));
        // Registering brings the crusher's count to 1, so the 2 expected after a break means one
        // left and two came in.
        crusher(0).AddObjectsList(object);
        return object;
    }
    static SceneObject& Piece(FracturedCrushableObject& object, std::size_t index) {
        return *object.fractures.at(index);
    }
    static Collider& GrainOf(SceneObject& piece) {
        // A grain sits two levels below its piece, the same depth at which the tooth looks for the
        // squeezable object above a fracture.
        return Need<SphereCollider>(piece.transform().GetChild(0).GetChild(0).sceneObject());
    }
};

TEST_F(Fracture, BreakingFreezesTheObjectAndLetsItsPiecesFallLoose) {
    auto& object = Arrived();
    object.Crush();
    EXPECT_FALSE(Need<Collider>(object).enabled());
    EXPECT_TRUE(Need<RigidBody>(object).isKinematic());
    for (std::size_t i = 0; i < object.fractures.size(); ++i) {
        SceneObject& piece = Piece(object, i);
        EXPECT_TRUE(Need<MeshCollider>(piece).convex()) << piece.name();
        EXPECT_EQ(piece.GetComponents<MeshCollider>().size(), 1u) << piece.name();
        RigidBody& body = Need<RigidBody>(piece);
        EXPECT_TRUE(body.useGravity()) << piece.name();
        EXPECT_FALSE(body.isKinematic()) << piece.name();
    }
    EXPECT_TRUE(GrainOf(Piece(object, 1)).enabled()) << "a hull piece's colliders are switched on";
    EXPECT_FALSE(GrainOf(Piece(object, 2)).enabled()) << "other pieces keep theirs as they were";
    // Taken before the frames run, as the piece's position changes with them.
    const float height = Piece(object, 0).transform().position().y;
    Run(0.2f);
    EXPECT_LT(Piece(object, 0).transform().position().y, height) << "a loose piece falls";
}

TEST_F(Fracture, PaysAtOnceAndHandsItsSqueezablePiecesToTheSameCrusher) {
    auto& object = Arrived();
    object.Crush();
    EXPECT_EQ(crusher(0).GetCrushableObjectCount(), 2) << "out goes the object, in come two pieces";
    // Piece 0 is left out: it is not handed to the crusher.
    for (std::size_t i : {1u, 2u}) {
        auto& piece = Need<DeformCrusableObject>(Piece(object, i));
        EXPECT_TRUE(piece.isCrushing);
        EXPECT_EQ(piece.currentCrusher.get(), &crusher(0));
    }
    scene.Tick(kFrame);
    EXPECT_EQ(Global::money(), 20) << "its own reward, before any piece";
    // The two pieces add 4 each to the 20 already paid, giving 28, and three payments make three
    // credits.
    Run(2.1f);
    EXPECT_EQ(Global::money(), 28) << "each squeezed piece pays its own reward";
    EXPECT_EQ(statistics().credits, 3);
}

TEST_F(Fracture, GoesTenSecondsLaterWithEverythingUnderIt) {
    auto& object = Arrived();
    // These references are taken before the break and turn false once their objects are destroyed,
    // so they can be tested afterwards without touching a dead object.
    Ref<SceneObject> whole(object.sceneObject());
    Ref<SceneObject> loose(Piece(object, 0));
    object.Crush();
    // 9.9 s is 495 frames and the next 0.2 s adds 10, so the two runs bracket the ten-second mark
    // closely.
    Run(9.9f);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(loose);
    Run(0.2f);
    EXPECT_FALSE(whole);
    EXPECT_FALSE(loose);
}

struct ToothCase {
    const char* name;
    const char* tag;
    bool pieceCrushing;
    bool shrunk;
};

TEST_F(Fracture, AToothShrinksFracturePiecesOfASqueezeUnderWayToNineTenths) {
    const ToothCase cases[] = {
        {"fracture of a piece being crushed", "Fracture", true, true},
        {"fracture of a piece not yet crushed", "Fracture", false, false},
        {"another tag", "Untagged", true, false},
    };
    auto& tooth = scene.CreateObject("tooth").AddComponent<GearTooth>();
    for (const ToothCase& c : cases) {
        auto& object = Make<FracturedCrushableObject>("Breakable", {0.0f, 30.0f, 0.0f});
        Need<RigidBody>(object).isKinematic(true);
        auto& piece = Need<DeformCrusableObject>(Piece(object, 1));
        piece.isCrushing = c.pieceCrushing;
        Collider& grain = GrainOf(piece.sceneObject());
        grain.sceneObject().tag(c.tag);
        grain.transform().localScale(Vector3(2.0f));
        tooth.OnTriggerEnter(grain);
        // The second entry tells setting from multiplying: 2.0 multiplied twice would end at 1.62,
        // while a set scale stays at 0.9.
        tooth.OnTriggerEnter(grain);
        const Vector3 expected = c.shrunk ? Vector3(0.9f) : Vector3(2.0f);
        EXPECT_TRUE(Near(grain.transform().localScale(), expected)) << c.name << ": set, not multiplied";
    }

    // A fracture two levels below something that is not a squeezable object is left alone.
    auto& stranger = scene.CreateObject("stranger");
    auto& middle = scene.CreateObject("middle", &stranger.transform());
    auto& grain = scene.CreateObject("grain", &middle.transform());
    grain.tag(kFractureTag);
    auto& collider = grain.AddComponent<SphereCollider>();
    tooth.OnTriggerEnter(collider);
    EXPECT_TRUE(Near(grain.transform().localScale(), Vector3(1.0f)));
    // The middle object's parent is the stranger, which has no parent itself, so the climb of two
    // levels runs out.
    middle.tag(kFractureTag);
    auto& shallow = middle.AddComponent<SphereCollider>();
    EXPECT_THROW(tooth.OnTriggerEnter(shallow), MissingReference) << "a fracture without a parent's parent";
}

}  // namespace
}  // namespace crusher::test
