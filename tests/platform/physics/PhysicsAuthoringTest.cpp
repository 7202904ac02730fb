/*
 * Checks that physics components written as JSON templates arrive with their values, and that bad
 * values are refused with an exact message. The first test parses a template, instantiates it in a
 * scene and reads the settings back from the components and from the static Physics class. The
 * parameterised suite parses one faulty component per case and stops at the parser, since the
 * error has to appear before any object exists.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "core/LoadError.h"
#include "core/PlatformTypes.h"
#include "core/Template.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

namespace crusher {
namespace {

struct PhysicsAuthoring : ::testing::Test {
    // The parser looks components up by their type name, so the types have to be registered before
    // any template is parsed.
    void SetUp() override { RegisterPlatformTypes(); }
};

TEST_F(PhysicsAuthoring, TemplatesSetBodiesCollidersAndSceneSettings) {
    // The document mixes layer names with numbers and single constraints with combined ones, so
    // both spellings are covered. The child object has colliders but no body of its own.
    const Json document = Json::parse(R"({
        "name": "Crate", "layer": 9,
        "components": [
            {"type": "PhysicsSettings", "gravity": [0, -5, 0], "ignoreLayerCollisions": [["Default", 9]]},
            {"type": "RigidBody", "mass": 2.5, "useGravity": false, "isKinematic": true,
             "constraints": ["FreezePositionY", "FreezeRotation"], "drag": 0.5},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 2, 3], "isTrigger": true, "friction": 0.2}
        ],
        "children": [
            {"name": "Handle", "components": [
                {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8, "direction": 2},
                {"type": "MeshCollider", "convex": true, "enabled": false}]}
        ]})");
    const TemplateRef crate = Template::Parse(document, "Templates/Crate.json");
    Scene scene;
    SceneObject& object = scene.Instantiate(*crate);

    const auto* rigidBody = object.GetComponent<RigidBody>();
    const auto* boxCollider = object.GetComponent<BoxCollider>();
    // The pointers are dereferenced below, so a missing component has to end the test here.
    ASSERT_TRUE(rigidBody && boxCollider && object.transform().childCount() == 1);
    const RigidBody& body = *rigidBody;
    EXPECT_FLOAT_EQ(body.mass(), 2.5f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(body.drag(), 0.5f);
    // The listed names are combined into one set of flags, and FreezeRotation covers all three
    // axes.
    EXPECT_EQ(body.constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    const BoxCollider& box = *boxCollider;
    EXPECT_EQ(box.center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box.size(), Vector3(1, 2, 3));
    EXPECT_TRUE(box.isTrigger());
    EXPECT_FLOAT_EQ(box.friction(), 0.2f);
    const SceneObject& handle = object.transform().GetChild(0).sceneObject();
    const auto* capsuleCollider = handle.GetComponent<CapsuleCollider>();
    const auto* meshCollider = handle.GetComponent<MeshCollider>();
    ASSERT_TRUE(capsuleCollider && meshCollider);
    const CapsuleCollider& capsule = *capsuleCollider;
    EXPECT_FLOAT_EQ(capsule.radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule.height(), 0.8f);
    EXPECT_EQ(capsule.direction(), 2);
    EXPECT_TRUE(meshCollider->convex());
    EXPECT_FALSE(meshCollider->enabled());
    // A collider without a body on its own object attaches to the one on its parent, which makes
    // the handle part of the crate.
    EXPECT_EQ(capsule.attachedRigidbody(), &body);

    // Gravity and ignored layer pairs apply to the whole simulation, so they are read from Physics
    // and not from a component. "Default" resolves to layer 0, and the neighbouring pair of 0 and
    // 8 shows that nothing else was switched off.
    EXPECT_EQ(Physics::gravity(), Vector3(0, -5, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

// One faulty component as JSON text, with the complete message it must produce.
struct BadField {
    const char* name;
    const char* component;
    const char* message;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// BadField.
void PrintTo(const BadField& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsAuthoringErrors : public PhysicsAuthoring, public ::testing::WithParamInterface<BadField> {};

TEST_P(PhysicsAuthoringErrors, NameTheFileThePointerAndTheProblem) {
    // The faulty component is spliced in as the only one, which is why the expected pointers start
    // with /components/0.
    const Json document =
        Json::parse(std::string(R"({"name": "Bad", "components": [)") + GetParam().component + "]}");
    try {
        Template::Parse(document, "Templates/Bad.json");
        FAIL() << "a bad value was accepted";
    } catch (const LoadError& error) {
        // The whole text is compared, so the file name, the JSON pointer and the wording are all
        // fixed by the test.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The pointer goes down to the faulty value itself: /ignoreLayerCollisions/0/1 is the second layer
// of the first pair, while a pair of the wrong length is reported at /ignoreLayerCollisions/0. A
// mistyped name lists the accepted ones.
INSTANTIATE_TEST_SUITE_P(
    Fields, PhysicsAuthoringErrors,
    ::testing::Values(
        BadField{"UnknownConstraint", R"({"type": "RigidBody", "constraints": ["FreezeUp"]})",
                 "Templates/Bad.json: /components/0/constraints/0: \"FreezeUp\" is not one of None, "
                 "FreezePositionX, "
                 "FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, "
                 "FreezePosition, FreezeRotation, FreezeAll"},
        BadField{
            "ConstraintNumber", R"({"type": "RigidBody", "constraints": 1})",
            "Templates/Bad.json: /components/0/constraints: the number 1 is not a combination of constraint "
            "flags"},
        BadField{
            "UnknownLayer", R"({"type": "PhysicsSettings", "ignoreLayerCollisions": [[0, "Nowhere"]]})",
            "Templates/Bad.json: /components/0/ignoreLayerCollisions/0/1: no layer is named \"Nowhere\""},
        BadField{
            "NotAPair", R"({"type": "PhysicsSettings", "ignoreLayerCollisions": [[0]]})",
            "Templates/Bad.json: /components/0/ignoreLayerCollisions/0: expected a pair of layers [a, b], "
            "found a list of 1"},
        BadField{"ColliderIsAbstract", R"({"type": "Collider"})",
                 "Templates/Bad.json: /components/0/type: \"Collider\" cannot be added to an object"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher
