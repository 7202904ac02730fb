/*
 * Tests the UI components that adapt to the screen or react to presses. Elements are built
 * inactive, given their components and fields, and then activated; the tablet scale, the scale
 * fitter and the tall phone components are checked after a first Tick. Which branch a component
 * takes depends on Global's classification of the fake device, so the screen is chosen before the
 * elements come alive. Animations are stepped with RunFor and checked midway or at rest.
 */
#include <gtest/gtest.h>

#include "core/Transform.h"
#include "frame/ActiveSetter.h"
#include "frame/ButtonPopAnim.h"
#include "frame/FrameFixture.h"
#include "frame/ResponsiveOverYAnim.h"
#include "frame/ResponsiveOverYPositionRect.h"
#include "frame/ResponsiveScaleFitter.h"
#include "frame/ResponsiveTabletScale.h"
#include "render/AnimationPlayer.h"
#include "support/Expect.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDimmed{1.0f, 1.0f, 1.0f, 0.5f};

class ResponsiveElementsTest : public test::FrameTest {
  protected:
    // A UI element with its rectangle, built inactive so fields can be set before its creation step.
    SceneObject& MakeElement(const char* name, Vector2 size = {200.0f, 100.0f}) {
        // The object is returned still inactive, and the caller has to activate it once its
        // components are set up.
        SceneObject& object = scene.CreateObject(name);
        object.SetActive(false);
        object.AddComponent<UIRect>().sizeDelta(size);
        return object;
    }
    // 2560 pixels of diagonal at 264 dpi are about 9.7 inches at 4:3, well inside the tablet
    // limits.
    void UseTablet() {
        device.width = 1536;
        device.height = 2048;
        device.dotsPerInch = 264.0f;
    }
    // 1080 / 2340 is about 0.46, narrow enough to count as a tall phone.
    void UseTallPhone() {
        device.width = 1080;
        device.height = 2340;
    }
};

TEST_F(ResponsiveElementsTest, ActiveSetterDimsAndRestoresEverythingTogether) {
    SceneObject& object = MakeElement("Button");
    auto& image = object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    auto& pop = object.AddComponent<ButtonPopAnim>();
    auto& setter = object.AddComponent<ActiveSetter>();
    SceneObject& label = scene.CreateObject("Label", &object.transform());
    auto& text = label.AddComponent<TextLabel>();
    setter.text = Ref<TextLabel>(&text);
    // A colour other than white shows that the label returns to its own default, while the image
    // goes back to white.
    setter.defaultColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
    object.SetActive(true);

    setter.SetState(false);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(image.color(), kDimmed);
    EXPECT_FALSE(image.raycastTarget());
    EXPECT_FALSE(pop.enabled());
    EXPECT_EQ(text.color(), kDimmed);

    setter.SetState(true);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(image.color(), kWhite);
    EXPECT_TRUE(image.raycastTarget());
    EXPECT_TRUE(pop.enabled());
    EXPECT_EQ(text.color(), Color(1.0f, 0.8f, 0.2f, 1.0f));
}

TEST_F(ResponsiveElementsTest, APressShrinksToEightyFivePercentAndAReleaseComesBack) {
    SceneObject& object = MakeElement("Button");
    // The scale at activation becomes the rest scale, so a press aims at 2.0 * 0.85 = 1.7 and not
    // at 0.85.
    object.transform().localScale(Vector3(2.0f));
    auto& pop = object.AddComponent<ButtonPopAnim>();
    object.SetActive(true);
    pop.OnPointerDown({});
    // Still under way at this point, so the scale must lie strictly between the two ends; the next
    // run finishes the press.
    test::RunFor(scene, 0.075f);
    EXPECT_GT(object.transform().localScale().x, 1.7f);
    EXPECT_LT(object.transform().localScale().x, 2.0f);
    test::RunFor(scene, 0.1f);
    test::ExpectNear(object.transform().localScale(), Vector3(1.7f));
    pop.OnPointerUp({});
    test::RunFor(scene, 0.2f);
    test::ExpectNear(object.transform().localScale(), Vector3(2.0f));

    // The 3.0 must not be taken as a new rest scale: enabling again returns to the 2.0 remembered
    // from the first activation.
    object.transform().localScale(Vector3(3.0f));
    object.SetActive(false);
    object.SetActive(true);
    test::ExpectNear(object.transform().localScale(), Vector3(2.0f));  // re-enabling snaps to rest
}

TEST_F(ResponsiveElementsTest, OnATabletThePressAnimationRestsAtTheTabletScale) {
    UseTablet();
    SceneObject& object = MakeElement("Button");
    auto& pop = object.AddComponent<ButtonPopAnim>();
    // Added after the press animation, which must still rest at the tablet scale and not at the
    // authored 1.0.
    object.AddComponent<ResponsiveTabletScale>();
    object.SetActive(true);
    scene.Tick(0.01f);
    test::ExpectNear(object.transform().localScale(), Vector3(0.85f));
    pop.OnPointerDown({});
    test::RunFor(scene, 0.2f);
    pop.OnPointerUp({});
    test::RunFor(scene, 0.2f);
    // The release is the telling step: with 1.0 remembered as the rest scale, the button would end
    // at 1.0 here.
    test::ExpectNear(object.transform().localScale(), Vector3(0.85f));
}

TEST_F(ResponsiveElementsTest, APhoneKeepsTheAuthoredScale) {
    SceneObject& object = MakeElement("Button");
    object.AddComponent<ResponsiveTabletScale>();
    object.SetActive(true);
    scene.Tick(0.01f);
    test::ExpectNear(object.transform().localScale(), Vector3(1.0f));
}

// One panel size and axis with the scale it should end at. The canvas it is measured against is
// 1000 by 800.
struct Fit {
    const char* name;
    Vector2 size;
    ResponsiveScaleFitter::Axis axis;
    // The vertical case works like the horizontal one: 1010 high gives 808 at 0.80 and 797.9 at
    // 0.79, the first to fit under 800, and one further step ends at 0.78.
    float expectedScale;
    friend void PrintTo(const Fit& f, std::ostream* out) { *out << f.name; }
};

class ScaleFitterTest : public ResponsiveElementsTest, public ::testing::WithParamInterface<Fit> {};

TEST_P(ScaleFitterTest, ShrinksInStepsUntilItFits) {
    const Fit& c = GetParam();
    auto& canvas = scene.CreateObject("Canvas").AddComponent<UIRect>();
    canvas.sizeDelta({1000.0f, 800.0f});
    SceneObject& object = MakeElement("Panel", c.size);
    auto& fitter = object.AddComponent<ResponsiveScaleFitter>();
    fitter.mainCanvasRect = Ref<UIRect>(&canvas);
    // Only the chosen axis is compared, so a panel 1200 wide keeps its full scale when it is
    // fitted vertically.
    fitter.axis = c.axis;
    object.SetActive(true);
    scene.Tick(0.01f);
    EXPECT_NEAR(object.transform().localScale().x, c.expectedScale, 1e-4f);
}

// One step past the first scale that fits: 1200 wide passes 0.83 (996) and ends at 0.82.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaleFitterTest,
    ::testing::Values(Fit{"WideHorizontally", {1200, 100}, ResponsiveScaleFitter::Axis::Horizontal, 0.82f},
                      Fit{"AlreadySmaller", {900, 100}, ResponsiveScaleFitter::Axis::Horizontal, 1.0f},
                      Fit{"WideButVerticalFits", {1200, 100}, ResponsiveScaleFitter::Axis::Vertical, 1.0f},
                      Fit{"TallVertically", {100, 1010}, ResponsiveScaleFitter::Axis::Vertical, 0.78f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ResponsiveElementsTest, TallPhonesPlayTheOverClipsAndMoveToTheirPosition) {
    // The order matters: UseTallPhone is not undone within the loop, so the ordinary screen has to
    // come first.
    for (const bool tall : {false, true}) {
        // Makes the next access classify the device again. The screen can still be changed after
        // this call, because nothing has been read yet.
        Global::ResetForTests();
        if (tall) UseTallPhone();
        Scene own;
        SceneObject& menu = own.CreateObject("Menu");
        menu.SetActive(false);
        auto& player = menu.AddComponent<AnimationPlayer>();
        player.AddClip(std::make_shared<AnimationClip>(AnimationClip{"Open", 1.0f, false}));
        // The tall variant is found by name, the menu clip's own name with _over added, so both
        // clips must be in the player.
        player.AddClip(std::make_shared<AnimationClip>(AnimationClip{"Open_over", 1.0f, false}));
        player.clip(player.GetClip("Open"));
        // Automatic play starts switched off, so the checks below show that the component itself
        // picks the clip, starts it and turns the flag on.
        player.playAutomatically(false);
        auto& responsive = menu.AddComponent<ResponsiveOverYAnim>();
        responsive.menuAnim = Ref<AnimationPlayer>(&player);
        auto& rect = menu.AddComponent<UIRect>();
        rect.anchoredPosition({0.0f, -100.0f});
        // A separate rectangle marks the spot for tall phones. The menu takes over its position,
        // -260, there and keeps its own -100 otherwise.
        auto& target = own.CreateObject("TallSpot").AddComponent<UIRect>();
        target.anchoredPosition({0.0f, -260.0f});
        menu.AddComponent<ResponsiveOverYPositionRect>().overYRect = Ref<UIRect>(&target);
        menu.SetActive(true);
        own.Tick(0.01f);
        EXPECT_TRUE(player.IsPlaying(tall ? "Open_over" : "Open")) << (tall ? "tall" : "not tall");
        EXPECT_TRUE(player.playAutomatically());
        test::ExpectNear(rect.anchoredPosition(), Vector2(0.0f, tall ? -260.0f : -100.0f));
    }
}

}  // namespace
}  // namespace crusher
