/*
 * Checks how JSON templates and scenes become live objects, and how bad JSON is reported. Part is
 * registered under the name "Part", which the JSON uses to ask for it, and its Reflect binds JSON
 * keys to fields. Some tests load fixture files through Resources and instantiate them into a
 * scene; others hand inline JSON to Template::Parse and compare the exact error text, made of the
 * file, a pointer to the value and the problem.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Scene.h"
#include "core/Template.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

// Kept outside the unnamed namespace because EnumTraits cannot be specialized from inside it, and
// the enum must be declared before its specialization.
enum class Level { Small, Middle, XL };
template <>
struct EnumTraits<Level> {
    // These are the spellings JSON may use. An error for an unknown name lists them in this order.
    static constexpr std::array entries{std::pair{Level::Small, std::string_view("Small")},
                                        std::pair{Level::Middle, std::string_view("Middle")},
                                        std::pair{Level::XL, std::string_view("XL")}};
};

namespace {

// A plain record rather than a component: it describes itself through a FieldBuilder and is filled
// in as the value of Part's "upgrade" field.
struct Upgrade {
    Level level = Level::Small;
    std::string table;
    static void Reflect(FieldBuilder<Upgrade>& record) {
        record.Field("level", &Upgrade::level).Field("table", &Upgrade::table);
    }
};

// Mixes many kinds of field, from numbers and enums to references, maps, a template and an event,
// so that one component exercises the loader's conversions. The members presses and awakeSawPivot
// are left out of Reflect because the tests read them as results, not as JSON input.
class Part : public Behaviour {
  public:
    float speed = 1.0f;
    Level level = Level::Small;
    std::string label;
    Color tint;
    Ref<Transform> pivot;
    // The JSON names an object by id, and loading picks the Part on it; an object without one is
    // an error.
    Ref<Part> roller;
    std::vector<Ref<SceneObject>> parts;
    std::map<Level, Ref<Transform>> byLevel;
    TemplateRef spare;
    Upgrade upgrade;
    Event onPress;
    int presses = 0;
    bool awakeSawPivot = false;

    // Notes whether pivot was already bound when Awake ran. A part labelled other than "main"
    // passes without a pivot.
    void Awake() override { awakeSawPivot = static_cast<bool>(pivot) || label != "main"; }
    void Press() { ++presses; }

    static void Reflect(TypeBuilder<Part>& type) {
        type.Field("speed", &Part::speed)
            .Field("level", &Part::level)
            .Field("label", &Part::label)
            .Field("tint", &Part::tint)
            .Field("pivot", &Part::pivot)
            .Field("roller", &Part::roller)
            .Field("parts", &Part::parts)
            .Field("byLevel", &Part::byLevel)
            .Field("spare", &Part::spare)
            .Field("upgrade", &Part::upgrade)
            .Field("onPress", &Part::onPress)
            .Method("Press", &Part::Press);
    }
};

struct TemplateTest : ::testing::Test {
    void SetUp() override {
        TypeRegistry::Instance().Register<Part, Behaviour>("Part");
        // The resource root is shared by the whole process, so TearDown puts the source folder
        // back for later tests.
        Resources::SetRoot(std::filesystem::path(CRUSHER_TEST_FIXTURES) / "resources");
    }
    void TearDown() override { Resources::SetRoot(CRUSHER_SOURCE_RESOURCES); }
    Scene scene;
};

TEST_F(TemplateTest, EveryInstanceGetsItsOwnObjectsBehindItsReferences) {
    const TemplateRef machine = Resources::LoadTemplate("Test/Machine");
    ASSERT_TRUE(machine);
    EXPECT_EQ(Resources::LoadTemplate("Test/Machine"), machine) << "parsed once, cached";

    // A pose given here replaces the one in the template; the second instance, created without a
    // pose, keeps the authored position (1, 2, 3).
    SceneObject& first = scene.Instantiate(*machine, {10, 0, 0}, IdentityRotation());
    SceneObject& second = scene.Instantiate(*machine);
    // Both instances exist before either is checked, and the comparisons are by address, so a
    // reference leading into the other instance would fail.
    for (SceneObject* root : {&first, &second}) {
        Part* found = root->GetComponent<Part>();
        ASSERT_NE(found, nullptr);
        Part& part = *found;
        EXPECT_EQ(part.speed, 2.5f);
        EXPECT_EQ(part.level, Level::Middle);
        EXPECT_EQ(part.tint, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
        EXPECT_EQ(part.upgrade.level, Level::XL);
        EXPECT_EQ(part.upgrade.table, "Speed");
        // References land inside this very instance.
        ASSERT_TRUE(part.pivot);
        EXPECT_EQ(part.pivot.get(), &root->transform().GetChild(0));
        ASSERT_TRUE(part.roller);
        EXPECT_EQ(&part.roller->sceneObject(), &root->transform().GetChild(1).sceneObject());
        EXPECT_EQ(part.roller->speed, 7.0f);
        ASSERT_EQ(part.parts.size(), 2u);
        EXPECT_EQ(part.parts[1].get(), &part.roller->sceneObject());
        EXPECT_EQ(part.byLevel.at(Level::XL).get(), &part.roller->transform());
        EXPECT_FALSE(part.byLevel.contains(Level::Middle));
        EXPECT_TRUE(part.awakeSawPivot) << "every field is set before any Awake runs";
        ASSERT_TRUE(part.spare);
        EXPECT_TRUE(part.spare->RootHas<Part>());
        // The event must reach this instance's own roller. If both instances shared one target,
        // the second pass would find its own roller still at 0 presses.
        part.onPress.Invoke();
        EXPECT_EQ(part.roller->presses, 1);
    }
    EXPECT_EQ(first.transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(second.transform().position(), Vector3(1, 2, 3)) << "the template's own pose";
    EXPECT_EQ(first.tag(), "Machine");
    EXPECT_FALSE(first.transform().GetChild(1).GetChild(0).sceneObject().activeInHierarchy());
}

TEST_F(TemplateTest, ScenesPlaceTemplateInstancesAndReferToTheirRoots) {
    const TemplateRef demo = Resources::LoadScene("Demo");
    const auto roots = demo->InstantiateAll(scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "a");
    EXPECT_EQ(roots[0]->transform().position(), Vector3(0, 0, 0));
    const Part* part = roots[1]->GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    // A reference can cross from one placed instance to the root of another in the same scene.
    EXPECT_EQ(part->pivot.get(), &roots[0]->transform());
}

TEST_F(TemplateTest, ErrorsNameTheFileThePointerAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Pointers count list entries from 0, so a pivot in the first component of the first child is
    // /children/0/components/0/pivot. Misspelled keys are errors, not ignored. In the last case no
    // object has the id "q" either, yet the unknown component is what gets reported.
    const Case cases[] = {
        {R"({"components":[{"type":"Part","speed":"fast"}]})",
         "T.json: /components/0/speed: expected a number, found a text"},
        {R"({"components":[{"type":"Nope"}]})",
         "T.json: /components/0/type: unknown component type \"Nope\""},
        {R"({"components":[{"type":"Part","sped":1}]})",
         "T.json: /components/0/sped: Part has no field \"sped\""},
        {R"({"components":[{"type":"Part","level":"Huge"}]})",
         "T.json: /components/0/level: \"Huge\" is not one of Small, Middle, XL"},
        {R"({"children":[{"components":[{"type":"Part","pivot":{"ref":"ghost"}}]}]})",
         "T.json: /children/0/components/0/pivot: no object has the id \"ghost\""},
        {R"({"id":"x","children":[{"components":[{"type":"Part","roller":{"ref":"x"}}]}]})",
         "T.json: /children/0/components/0/roller: the object \"x\" has no Part"},
        {R"({"children":[{"id":"a"},{"id":"a"}]})",
         "T.json: /children/1/id: the id \"a\" is used by two objects"},
        {R"({"components":[{"type":"Part","tint":[1,2]}]})",
         "T.json: /components/0/tint: expected a colour [r, g, b] or [r, g, b, a], found a list"},
        {R"({"positon":[0,0,0]})",
         "T.json: /positon: unknown key \"positon\" (an object has id, name, tag, layer, active, position, "
         "rotation, "
         "scale, components, children or template)"},
        {R"({"components":[{"type":"Part","spare":"Test/Missing"}]})",
         "T.json: /components/0/spare: there is no template \"Test/Missing\""},
        {R"({"components":[{"type":"Part","onPress":[{"target":{"ref":"q"},"method":"Press","component":"Nada"}]}]})",
         "T.json: /components/0/onPress/0/component: unknown component type \"Nada\""},
    };
    for (const Case& c : cases) {
        try {
            // "T.json" only labels the messages; the text comes from the case, not from a file.
            Template::Parse(Json::parse(c.json), "T.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.json;
        }
    }
}

TEST_F(TemplateTest, ProblemsInsideReferencedFilesNameThoseFiles) {
    try {
        Template::Parse(Json::parse(R"({"components":[{"type":"Part","spare":"Test/BadField"}]})"),
                        "Outer.json");
        ADD_FAILURE() << "accepted a bad nested template";
    } catch (const LoadError& error) {
        // The message names the nested file and the pointer inside it, not Outer.json, which
        // merely refers to it.
        EXPECT_EQ(std::string(error.what()),
                  "Templates/Test/BadField.json: /components/0/speed: expected a number, found a text");
    }
    EXPECT_THROW(Resources::LoadTemplate("Test/Loop"), LoadError);
    EXPECT_THROW(Resources::LoadScene("Absent"), LoadError);
}

TEST_F(TemplateTest, MalformedJsonReportsItsLine) {
    const auto file = std::filesystem::path(CRUSHER_TEST_FIXTURES) / "resources" / "Data" / "Broken.json";
    std::filesystem::create_directories(file.parent_path());  // git keeps no empty folder
    {
        // The inner block closes the stream, so the whole text is on disk before it is read back.
        std::ofstream out(file);
        out << "{\n  \"a\": 1,\n  \"b\": \n}\n";
    }
    try {
        Resources::ReadJson("Data/Broken");
        ADD_FAILURE();
    } catch (const LoadError& error) {
        EXPECT_EQ(std::string(error.what()), "Data/Broken.json: /b: not valid JSON at line 4, column 1");
    }
    // Capturing starts after ReadJson has thrown, so the single error counted is the one from
    // LoadData, which logs the problem and returns nothing instead of throwing.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadData("Data/Broken")) << "a malformed data asset loads as nothing";
    EXPECT_EQ(log.errors().size(), 1u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace crusher
