/*
 * Checks that Singleton keeps one registered instance per scene. A component registers when it
 * wakes, which happens on being added to an active object or on later activation. A duplicate
 * switches its object off at once, but the object leaves the scene only in the next Tick, so the
 * tests tick before looking for it.
 */
#include "frame/Singleton.h"

#include <gtest/gtest.h>

#include "support/TestScene.h"

namespace crusher {
namespace {

class Solo : public Singleton<Solo> {
  public:
    // Counts wakings of this instance, so a second waking of the survivor would show.
    int ownAwakeSteps = 0;
    void Awake() override {
        // The base step does the registering and the duplicate check, so an override has to call
        // it.
        Singleton::Awake();
        ++ownAwakeSteps;
    }
};

TEST(SingletonTest, ASecondInstanceDestroysItsOwnObject) {
    Scene scene;
    Solo& first = scene.CreateObject("first").AddComponent<Solo>();
    SceneObject& duplicate = scene.CreateObject("second");
    duplicate.AddComponent<Solo>();
    EXPECT_FALSE(duplicate.activeInHierarchy()) << "inactive at once, removed at the end of the frame";
    EXPECT_EQ(Solo::Instance().get(), &first);
    scene.Tick(0.01f);
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_EQ(Solo::Instance().get(), &first);
    EXPECT_EQ(first.ownAwakeSteps, 1);
}

TEST(SingletonTest, NothingOutlivesItsScene) {
    {
        Scene scene;
        scene.CreateObject("a").AddComponent<Solo>();
        EXPECT_TRUE(Solo::Instance());
    }
    Scene next;
    EXPECT_FALSE(Solo::Instance());
    Solo& fresh = next.CreateObject("b").AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance().get(), &fresh);
}

TEST(SingletonTest, InstanceFindsTheActiveOneWhenTheRegisteredOneIsGone) {
    Scene scene;
    SceneObject& waiting = scene.CreateObject("waiting");
    waiting.SetActive(false);
    Solo& later = waiting.AddComponent<Solo>();  // not awake while inactive
    SceneObject& first = scene.CreateObject("first");
    first.AddComponent<Solo>();
    scene.Destroy(first);
    scene.Tick(0.01f);
    // Activated only after the Tick has removed the first object; waking earlier, this one would
    // count as the duplicate.
    waiting.SetActive(true);
    EXPECT_EQ(Solo::Instance().get(), &later);
}

}  // namespace
}  // namespace crusher
