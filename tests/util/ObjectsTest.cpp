/*
 * Checks three helpers on objects in a live scene: copying a component by reflection, testing a
 * layer against a bit mask and finding the last child. Copying relies on the type registry, which
 * the fixture fills once for the whole suite. The copy test follows the order of events as well as
 * the values: the new component takes its registered fields from the source first, and only then
 * does Awake run and note what it sees.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

// A reflected base and a derived type with a field of each kind, one member that is not reflected, and
// a note of what Awake saw.
struct CopyBase : Behaviour {
    float speed = 1;
    static void Reflect(TypeBuilder<CopyBase>& type) { type.Field("speed", &CopyBase::speed); }
};
struct CopySample : CopyBase {
    std::string label = "default";
    Ref<Transform> target;
    int cache = 0;
    // Filled by Awake alone, so it tells whether label had already been copied at that moment.
    std::string labelAtAwake;
    void Awake() override { labelAtAwake = label; }
    // The base field speed is not repeated here; it is reached through the base type named at
    // registration. cache is not listed, so a copy keeps its default 0.
    static void Reflect(TypeBuilder<CopySample>& type) {
        type.Field("label", &CopySample::label).Field("target", &CopySample::target);
    }
};
// Left out of the registration below, so a copy of it finds no type entry to work from.
struct Unregistered : Behaviour {};

struct Objects : ::testing::Test {
    static void SetUpTestSuite() {
        RegisterPlatformTypes();
        // Each registration names its direct base, so the base is registered before the type that
        // builds on it.
        TypeRegistry::Instance().Register<CopyBase, Behaviour>("CopyBase");
        TypeRegistry::Instance().Register<CopySample, CopyBase>("CopySample");
    }
    Scene scene;
};

TEST_F(Objects, CopyComponentCopiesReflectedFieldsOfTheExactTypeBeforeAwake) {
    SceneObject& source = scene.CreateObject("source");
    SceneObject& aim = scene.CreateObject("aim");
    CopySample& original = source.AddComponent<CopySample>();
    // These values differ from the defaults, so a freshly built component cannot pass for a copy.
    original.speed = 7;
    original.label = "copied";
    original.target = aim.transform();
    original.cache = 99;

    SceneObject& destination = scene.CreateObject("destination");
    CopySample& copy = Extensions::CopyComponent(destination, original);
    EXPECT_EQ(&copy.sceneObject(), &destination);
    EXPECT_EQ(destination.GetComponent<CopySample>(), &copy);
    EXPECT_FLOAT_EQ(copy.speed, 7) << "fields of the base are copied";
    EXPECT_EQ(copy.label, "copied");
    // The reference is copied as it is: both components point at the same Transform, which is not
    // cloned.
    EXPECT_EQ(copy.target.get(), &aim.transform());
    EXPECT_EQ(copy.cache, 0) << "members that are not reflected keep their defaults";
    EXPECT_EQ(copy.labelAtAwake, "copied");

    // Through a base reference the copy is still of the most derived type.
    CopyBase& asBase = original;
    // The cast hides the real type from the compiler, so the fields and the type of the result
    // have to come from the object's runtime type.
    Component& again = Extensions::CopyComponent(destination, static_cast<Component&>(asBase));
    EXPECT_NE(dynamic_cast<CopySample*>(&again), nullptr);

    Unregistered& stranger = source.AddComponent<Unregistered>();
    EXPECT_THROW(Extensions::CopyComponent(destination, stranger), std::invalid_argument);
    EXPECT_EQ(destination.GetComponent<Unregistered>(), nullptr) << "nothing is added on refusal";
}

TEST_F(Objects, LayerMaskMembershipForEveryBitIncludingTheSignBit) {
    struct Case {
        int layer;
        int mask;
        bool expected;
    };
    // Layer n stands for bit n, so layer 8 matches 1 << 8 and layer 9 does not. INT_MIN has only
    // bit 31 set, INT_MAX has every bit but that one, and -1 has all of them.
    const Case cases[] = {
        {0, 1, true},         {0, 0, false},        {3, ~(1 << 3), false}, {8, -1, true},
        {8, 1 << 8, true},    {9, 1 << 8, false},   {31, INT_MIN, true},   {31, -1, true},
        {31, INT_MAX, false}, {30, INT_MIN, false}, {30, 1 << 30, true},
    };
    SceneObject& object = scene.CreateObject("object");
    for (const Case& c : cases) {
        object.layer(c.layer);
        EXPECT_EQ(Extensions::IsInLayerMask(object, c.mask), c.expected)
            << "layer " << c.layer << ", mask " << c.mask;
    }
}

TEST_F(Objects, LastChildOrAClearRefusal) {
    SceneObject& parent = scene.CreateObject("parent");
    scene.CreateObject("first", &parent.transform());
    SceneObject& last = scene.CreateObject("last", &parent.transform());
    EXPECT_EQ(&Extensions::GetLastChild(parent.transform()), &last.transform());
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it must
    // name the object that has no children.
    try {
        (void)Extensions::GetLastChild(last.transform());
        FAIL() << "a leaf has no last child";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'last' has no children"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace crusher
