/*
 * Checks the order in which a scene calls its behaviours, and how destruction, activation and
 * lookups follow from it. Recorder components append a line per callback to one shared journal,
 * which the tests clear at chosen points and compare with the expected sequence. Frames advance
 * only when a test ticks the scene, so a callback that appears without a tick must have run inside
 * the call just made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/SceneSystem.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

// Outlives each test, so SetUp clears it before the next one starts.
std::vector<std::string> journal;

// Records every callback under its name.
class Recorder : public Behaviour {
  public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Behaves exactly like Recorder; only the execution order registered for its type sets it apart.
class EarlyStarter : public Recorder {};
class Thrower : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom in Update"); }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        journal.clear();
        TypeRegistry::Instance().Register<Recorder, Behaviour>("Recorder");
        // Lower orders start first, so -100 puts this type ahead of a Recorder, which is
        // registered without an order.
        TypeRegistry::Instance().Register<EarlyStarter, Recorder>("EarlyStarter").ExecutionOrder(-100);
    }
    Scene scene;
};

// Awake and OnEnable have already run inside AddComponent under the default label "r". Clearing
// the journal drops those lines, along with anything recorded earlier.
Recorder& AddRecorder(Scene& scene, const std::string& label) {
    auto& recorder = scene.CreateObject(label).AddComponent<Recorder>();
    recorder.label = label;
    journal.clear();
    return recorder;
}

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    auto& object = scene.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // 0.02 s frames: exactly one physics step each.
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    // Destroy disables the object at once but leaves OnDestroy to the end of the next frame. The
    // journal is not cleared in between, so the later comparison also shows that the doomed object
    // gets no Update.
    scene.Destroy(object);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_TRUE(Ref<Recorder>(recorder)) << "still alive until the frame ends";
    scene.Tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

// Stands for the input system: notes when a frame's input is dispatched.
struct InputProbe : SceneSystem {
    explicit InputProbe(Scene&) {}
    void OnFrameStart() override { journal.push_back("input"); }
};

TEST_F(LifecycleTest, TheFirstFrameStartsTheSceneBeforeAnyInputActs) {
    AddRecorder(scene, "a");
    // Asking for the system creates it; without this call nothing would write "input".
    scene.GetSystem<InputProbe>();
    EXPECT_FALSE(scene.startedUp());
    scene.Tick(0.02f);
    EXPECT_TRUE(scene.startedUp());
    ASSERT_GE(journal.size(), 2u);
    // The first frame is the exception: Start comes ahead of the systems' OnFrameStart, so input
    // never reaches a scene that has not started.
    EXPECT_EQ(journal[0], "a.Start");
    EXPECT_EQ(journal[1], "input");
    journal.clear();
    // Later arrivals start after the input of their first frame, as the frame order has it.
    AddRecorder(scene, "b");
    scene.Tick(0.02f);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "input");
    EXPECT_EQ(journal[1], "b.Start");
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartOrderThenCreationOrder) {
    auto& late1 = scene.CreateObject("late1").AddComponent<Recorder>();
    late1.label = "late1";
    auto& early = scene.CreateObject("early").AddComponent<EarlyStarter>();
    early.label = "early";
    auto& late2 = scene.CreateObject("late2").AddComponent<Recorder>();
    late2.label = "late2";
    journal.clear();
    scene.Tick(0.001f);
    // The first three entries are the starts. "early" was created second yet comes first, while
    // the two plain recorders keep their creation order.
    const std::vector<std::string> starts(journal.begin(), journal.begin() + 3);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "late1.Start", "late2.Start"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    auto& child = scene.CreateObject("child", &parent.transform());
    // The child's own flag is on, but its inactive parent holds back even Awake until the parent
    // is activated.
    auto& recorder = child.AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // Switching the component off and on repeats OnDisable and OnEnable but not Awake, which has
    // already run.
    recorder.enabled(false);
    recorder.enabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectsAndChildrenReadAsEmptyAfterTheFrame) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.transform());
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Transform> childTransform(child.transform());
    // Destroying the parent takes the child and its components along, so references to any of them
    // empty together.
    scene.Destroy(parent);
    EXPECT_FALSE(child.activeInHierarchy()) << "inactive at once";
    EXPECT_TRUE(childRef);
    scene.Tick(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(childRef == nullptr);
    // An emptied reference throws when followed instead of reaching freed memory.
    EXPECT_THROW((void)childRef->name(), MissingReference);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    auto& object = scene.CreateObject("doomed");
    Ref<SceneObject> ref(object);
    scene.Destroy(object, 1.0f);
    Time::timeScale(2.0f);
    // At time scale 2, 0.45 s of frames count as 0.9 s, short of the 1 s delay; the next 0.1 s
    // brings the total to 1.1 s.
    test::RunFor(scene, 0.45f);
    EXPECT_TRUE(ref);
    test::RunFor(scene, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnErrorInOneCallbackIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    scene.CreateObject("bad").AddComponent<Thrower>();
    AddRecorder(scene, "good");
    scene.Tick(0.001f);
    // The log receives the exception's own text, and the tick itself does not throw.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"boom in Update"}));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

TEST_F(LifecycleTest, FindsByTagAndTypeRespectActiveFlags) {
    auto& a = scene.CreateObject("a");
    a.tag("Crushable Object");
    auto& b = scene.CreateObject("b");
    b.tag("Crushable Object");
    b.AddComponent<Recorder>();
    EXPECT_EQ(scene.FindGameObjectsWithTag("Crushable Object").size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Crushable Object"), (std::vector<SceneObject*>{&a}));
    // Lookups skip inactive objects by default; passing true includes them.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
}

}  // namespace
}  // namespace crusher
