/*
 * Plays scripted touches and mouse clicks against small UI scenes and checks which buttons,
 * handlers and bound methods they reach. The fixture installs a scripted input backend and a fixed
 * screen size, and its buttons count their clicks by name in a shared map. Input takes effect as
 * the scene ticks, so a test gives an input, runs frames and then looks at the result. Tests that
 * care about the stages of a press tick after each of press, move and release.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "support/TestScene.h"
#include "ui/AlphaGroup.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

// Throws when the component is missing, so a wrongly built scene ends the test with the object's
// name in the message instead of a null dereference. The object keeps ownership of the result.
template <class T>
T& Need(const Component& sibling) {
    T* found = sibling.GetComponent<T>();
    if (!found) throw std::logic_error("no such component on " + sibling.sceneObject().name());
    return *found;
}

// Counts the taps that reach it, for events bound in a scene file.
class TapCounter : public Behaviour {
  public:
    int taps = 0;
    void OnTap() { ++taps; }
};

// Shrinks its element while pressed, beside the element's button.
class PressAnimation : public Behaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    // True between a pointer-down and the matching pointer-up. Tests read it to see whether both
    // calls arrived.
    bool held = false;
    void OnPointerDown(const PointerEventData&) override { held = true; }
    void OnPointerUp(const PointerEventData&) override { held = false; }
};

// Base of the pointer tests. The scene is a member and so outlives TearDown, while the screen size
// and input backend are shared by the whole process.
struct PointerDispatchTest : ::testing::Test {
    // The resolution is set before the canvas is made, so the canvas starts out with the 1080 by
    // 1920 pixels the tests count in.
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        input = ScriptedInput::Install();
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    // Undoes the process-wide settings. Otherwise the next test in this program would run with
    // this screen size and this scripted input.
    void TearDown() override {
        Input::SetBackend(nullptr);
        Screen::Reset();
    }

    // A 200 × 100 button centred at `center` (pixels), counting its clicks under its name.
    Button& MakeButton(const std::string& name, const Vector2& center, Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent ? parent : &canvas->transform());
        UIRect& rect = object.AddComponent<UIRect>();
        // Both anchors sit in the canvas's lower-left corner, so the anchored position counts from
        // there. A button at (500, 500) covers 400 to 600 across and 450 to 550 up.
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.sizeDelta({200, 100});
        rect.anchoredPosition(center);
        // The image is what catches the pointer for the button; a test below turns off its
        // raycastTarget and the pointer goes through.
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is copied into the listener, since the parameter may be gone by the time of a
        // click. Two buttons with the same name would share one count.
        button.onClick.AddListener([this, name] { ++clicks[name]; });
        return button;
    }
    void Tap(const Vector2& at) {
        input->Tap(at);
        // The tap is handled as frames run, so two follow at once and callers can check the clicks
        // straight away.
        test::RunFrames(scene, 2);
    }

    Scene scene;
    std::shared_ptr<ScriptedInput> input;
    Canvas* canvas = nullptr;
    // A name appears here with its first click. Reading a missing name with [] adds it with 0, so
    // tests that expect no click use count, empty or a comparison of the whole map.
    std::map<std::string, int> clicks;
};

TEST_F(PointerDispatchTest, TheTopmostButtonTakesTheClick) {
    MakeButton("below", {500, 500});
    MakeButton("above", {600, 500});  // a later sibling: drawn on top where they overlap
    // The buttons cover 400 to 600 and 500 to 700, so 550 lies on both, 420 on the lower one
    // alone, and the last tap on neither.
    Tap({550, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"above", 1}}));
    Tap({420, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"above", 1}, {"below", 1}}));
    Tap({900, 1500});
    EXPECT_EQ(clicks.size(), 2u) << "empty space clicks nothing";
}

TEST_F(PointerDispatchTest, ANonInteractableButtonNeitherClicksNorLetsThePointerThrough) {
    MakeButton("below", {500, 500});
    Button& above = MakeButton("above", {600, 500});
    above.interactable(false);
    Tap({550, 500});
    // 650 lies on the upper button alone and shows that it refuses the click. The tap at 550 shows
    // that it does not pass the click on either.
    Tap({650, 500});
    EXPECT_TRUE(clicks.empty());
    // Letting the pointer through is the image's choice.
    Need<Image>(above).raycastTarget(false);
    Tap({550, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"below", 1}}));
}

TEST_F(PointerDispatchTest, PressesOnAButtonsTitleReachTheButton) {
    Button& button = MakeButton("buy", {500, 500});
    SceneObject& title = scene.CreateObject("Title", &button.transform());
    // The title lies inside the button and covers its centre, so the taps below land on both.
    title.AddComponent<UIRect>().sizeDelta({150, 60});
    TextLabel& label = title.AddComponent<TextLabel>();
    // Once with the label as created and once with it catching the pointer. Both taps must arrive,
    // hence the count of 2.
    Tap({500, 500});
    label.raycastTarget(true);  // even a label that catches the pointer hands it to its button
    Tap({500, 500});
    EXPECT_EQ(clicks["buy"], 2);
}

TEST_F(PointerDispatchTest, AlphaGroupsLetThePointerThroughOrRefuseInteraction) {
    MakeButton("below", {500, 500});
    Button& above = MakeButton("above", {600, 500});
    AlphaGroup& group = above.sceneObject().AddComponent<AlphaGroup>();
    // The group makes the whole upper button transparent to the pointer, so a tap on the overlap
    // reaches the lower one.
    group.blocksRaycasts(false);
    Tap({550, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"below", 1}}));

    group.blocksRaycasts(true);
    // Now the pointer is caught again but the button refuses it. IsInteractable takes the group
    // into account although the button's own setting was not changed.
    group.interactable(false);
    EXPECT_FALSE(above.IsInteractable());
    Tap({650, 500});
    EXPECT_EQ(clicks.count("above"), 0u);
}

TEST_F(PointerDispatchTest, ReleasingAwayFromTheButtonCancelsTheClick) {
    Button& button = MakeButton("buy", {500, 500});
    const Image& image = Need<Image>(button);
    input->Press({500, 500});
    // Each stage gets its own frame; without the tick here, the pressed state could not be seen
    // before the release.
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image.tint(), button.pressedColor());
    EXPECT_EQ(image.color(), Color::White()) << "the tint leaves the image's own colour alone";
    // Far outside the button's 400 to 600, so the release that follows is not over it.
    input->Move({900, 900});
    scene.Tick(1.0f / 60);
    input->Release();
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(button.isPressed()) << "the pointer-up reaches the pressed button wherever it happens";
    EXPECT_EQ(image.tint(), button.normalColor());
    EXPECT_TRUE(clicks.empty());
    button.interactable(false);
    // Read without a tick in between: changing interactable has to update the tint at once.
    EXPECT_EQ(image.tint(), button.disabledColor());
}

TEST_F(PointerDispatchTest, EveryHandlerOnThePressedObjectHearsThePointer) {
    Button& button = MakeButton("buy", {500, 500});
    PressAnimation& animation = button.sceneObject().AddComponent<PressAnimation>();
    input->Press({500, 500});
    scene.Tick(1.0f / 60);
    // The button and the animation sit on one object, and the button must not keep the event from
    // its neighbour.
    EXPECT_TRUE(animation.held);
    EXPECT_TRUE(button.isPressed());
    input->Release();
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(animation.held);
    EXPECT_EQ(clicks["buy"], 1);

    // A disabled handler hears nothing; the button alone still does.
    animation.enabled(false);
    // A full press and release came before, so held is false here and stays false if the disabled
    // handler is skipped.
    input->Press({500, 500});
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(animation.held);
    EXPECT_TRUE(button.isPressed());
}

TEST_F(PointerDispatchTest, HigherSortingOrdersAndOverlayCanvasesComeFirst) {
    MakeButton("base", {500, 500});
    Canvas& popup = scene.CreateObject("Popup").AddComponent<Canvas>();
    popup.sortingOrder(5);
    MakeButton("popup", {500, 500}, &popup.transform());
    // Both buttons cover the same pixels, so the canvas order alone decides.
    Tap({500, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"popup", 1}}));

    // A camera canvas lies under every overlay one, whatever its order.
    popup.sortingOrder(0);
    SceneObject& view = scene.CreateObject("View");
    view.transform().position({0, 0, -10});
    Camera& camera = view.AddComponent<Camera>();
    Canvas& world = scene.CreateObject("World").AddComponent<Canvas>();
    world.renderMode(CanvasRenderMode::ScreenSpaceCamera);
    world.worldCamera(&camera);
    world.sortingOrder(100);
    MakeButton("world", {500, 500}, &world.transform());
    Tap({500, 500});
    EXPECT_EQ(clicks["popup"], 2);
    EXPECT_EQ(clicks.count("world"), 0u);
    // Where no overlay element is, the camera canvas gets the pointer.
    Tap({500, 1500});
    EXPECT_EQ(clicks.count("world"), 0u);
    MakeButton("world high", {500, 1500}, &world.transform());
    Tap({500, 1500});
    EXPECT_EQ(clicks["world high"], 1);
}

TEST_F(PointerDispatchTest, TheMouseClicksWhenNoFingerIsDown) {
    MakeButton("buy", {500, 500});
    input->Click({500, 500});
    test::RunFrames(scene, 2);
    EXPECT_EQ(clicks["buy"], 1);
    // The second argument is the mouse button; 1 is not the left one, so the count has to stay at
    // 1.
    input->Click({500, 500}, 1);
    test::RunFrames(scene, 2);
    EXPECT_EQ(clicks["buy"], 1) << "only the left button clicks";
}

TEST_F(PointerDispatchTest, DraggingAScrollViewTakesThePressFromItsButton) {
    SceneObject& viewObject = scene.CreateObject("Scroll", &canvas->transform());
    UIRect& viewRect = viewObject.AddComponent<UIRect>();
    viewRect.anchorMin({0, 0});
    viewRect.anchorMax({0, 0});
    viewRect.sizeDelta({400, 400});
    viewRect.anchoredPosition({500, 500});
    viewObject.AddComponent<Image>();
    ScrollView& scroll = viewObject.AddComponent<ScrollView>();
    SceneObject& contentObject = scene.CreateObject("Content", &viewObject.transform());
    UIRect& content = contentObject.AddComponent<UIRect>();
    content.sizeDelta({400, 1200});
    // Pivot and anchors at the top centre make an anchored position of 0 mean that the content's
    // top meets the viewport's top, at 700.
    content.pivot({0.5f, 1});
    content.anchorMin({0.5f, 1});
    content.anchorMax({0.5f, 1});
    scroll.content(&content);
    scroll.horizontal(false);
    // The position counts from the content's lower-left corner, which is at (300, -500). The
    // item's centre is therefore at (500, 600), where the presses below land.
    Button& item = MakeButton("item", {200, 1100}, &contentObject.transform());
    Need<UIRect>(item).anchorMin({0, 0});

    input->Press({500, 600});
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(item.isPressed());
    // 20 to the right and 50 up. The item moves up with the content and now covers 600 to 700, so
    // the pointer is still on it at the release. The missing click is due to the drag, not to
    // leaving the button.
    input->Move({520, 650});
    scene.Tick(1.0f / 60);
    input->Release();
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(item.isPressed());
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
    EXPECT_EQ(content.anchoredPosition(), Vector2(0, 50)) << "moved up by the drag, along y only";

    // Clamped: the content's top cannot come below the viewport's top.
    input->Press({500, 600});
    scene.Tick(1.0f / 60);
    // A drag of 300 downwards from 50 would lead to -250; the position has to stop at 0.
    input->Move({500, 300});
    scene.Tick(1.0f / 60);
    input->Release();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(content.anchoredPosition(), Vector2(0, 0));
}

TEST_F(PointerDispatchTest, ButtonsFromSceneFilesCallTheirBoundMethods) {
    // Types have to be registered before the load, because the scene file refers to them by name.
    // The same goes for TapCounter and its OnTap method below.
    RegisterPlatformTypes();
    TypeRegistry::Instance()
        .Register<TapCounter, Behaviour>("TapCounter")
        .Method("OnTap", &TapCounter::OnTap);
    // The button covers 200 to 400 by 250 to 350. The area is anchored to the upper half of the
    // canvas, 960 to 1920, and its image has alpha 0 but must still catch the pointer.
    const Json file = Json::parse(R"({"objects": [
        {"id": "counter", "components": [{"type": "TapCounter"}]},
        {"id": "hud", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
            {"id": "buy", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300],
                 "sizeDelta": [200, 100]},
                {"type": "Image", "color": [1, 1, 1, 0.5]},
                {"type": "Button", "onClick": [{"target": {"ref": "counter"}, "method": "OnTap"}]}]},
            {"id": "area", "components": [
                {"type": "UIRect", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "PointerEventTrigger", "onClick": [{"target": {"ref": "counter"}, "method": "OnTap"}]}]}]}]})");
    scene.Load(*Template::Parse(file, "Scenes/Hud.json"));
    const TapCounter* counter = scene.FindObjectOfType<TapCounter>();
    ASSERT_NE(counter, nullptr);
    // The first tap hits the button and the second the area. The third, at 700, lies above the
    // button and below the area, so the total is 2.
    Tap({300, 300});
    Tap({540, 1500});
    Tap({540, 700});
    EXPECT_EQ(counter->taps, 2);
}

}  // namespace
}  // namespace crusher
