// The real game in a real window: under Xvfb (started here when there is no display), the main scene
// plays with autoplay, its picture is read back through the renderer, and a click on an upgrade button
// goes through SDL's event queue and the pointer dispatch to change the next picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/GameTypes.h"
#include "app/WindowPlayer.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "economy/GameManager.h"
#include "economy/UIManager.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "frame/Global.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/RenderBackend.h"
#include "render/Screen.h"
#include "support/PictureChecks.h"
#include "support/TempProfile.h"
#include "support/Xvfb.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

using Picture = TextureRef;
using namespace test;

// Filled by the per-frame hook while the game plays and checked only after Play has returned. The
// levels start at -1 so that a hook that never reached its frames fails the check: -1 is not -1 +
// 1.
struct Observed {
    std::map<std::string, Picture> pictures;
    Rect money, income, speed;
    Color moneyColour;
    std::vector<ColourSample> beltSamples, crusherSamples;
    int incomeLevelBefore = -1, incomeLevelAfter = -1;
};

// Throws rather than returning null, so callers can use the result directly and a renamed object
// is reported by its name.
SceneObject* Named(Scene& scene, std::string_view name) {
    SceneObject* found = scene.Find(name);
    if (!found) throw std::runtime_error("no object named " + std::string(name));
    return found;
}

template <class T>
T& ComponentOf(Scene& scene, std::string_view name) {
    T* found = Named(scene, name)->GetComponent<T>();
    if (!found) throw std::runtime_error(std::string(name) + " lacks a component the test reads");
    return *found;
}

// Where a renderer's object appears, with the colour of its material.
std::pair<Vector2, Color> Sample(SceneObject& object, const Vector3& offset = Vector3(0.0f)) {
    // The offset is added in world space before projecting, so one object can be sampled at
    // several points; the depth in the result is dropped.
    const Vector3 at = Camera::main()->WorldToScreenPoint(object.transform().position() + offset);
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) throw std::runtime_error(object.name() + " has no renderer");
    return {Vector2(at.x, at.y), renderer->material()->color()};
}

class WindowGameTest : public ::testing::Test {
  protected:
    // The display is checked here and not in the constructor because ASSERT needs a function that
    // returns void. A fatal failure in SetUp also keeps the test body from running.
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(test::Xvfb::EnsureDisplay(&problem)) << problem;
    }

    WindowGameTest() {
        RegisterGameTypes();
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        Global::ResetForTests();
        // A fixed seed gives the random generator the same start in each run, which keeps the
        // pictures comparable with the thresholds below.
        Random::InitState(1);
    }
    ~WindowGameTest() override { Global::ResetForTests(); }

    // As a member it is constructed before the fixture's constructor body and destroyed after the
    // destructor body, so both Global resets run while the temporary profile exists.
    test::TempProfile profile_;
};

TEST_F(WindowGameTest, PlaysDrawsTheFieldAndTheHudAndAnswersAClick) {
    Options options;
    options.windowWidth = 360;
    options.windowHeight = 640;
    options.frames = 400;
    WindowPlayer player(options);
    std::string problem;
    ASSERT_EQ(player.Open(problem), WindowPlayer::OpenResult::Opened) << problem;

    Autoplay autoplay;
    Observed seen;
    // The picture arrives through a callback, possibly after this lambda has returned. That is why
    // the name is copied into it, while seen is held by reference and must stay alive throughout
    // Play.
    auto capture = [&](const std::string& name) {
        RenderBackend::Current().RequestScreenCapture(
            [&seen, name](TextureRef picture) { seen.pictures[name] = picture; });
    };
    auto click = [](const Vector2& screen, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(screen.x);
        // SDL counts y from the top and the screen rectangles count it from the bottom. At height
        // 640, row 0 becomes 639 and row 639 becomes 0; without the -1, row 0 would fall just
        // outside the window.
        e.button.y = Screen::height() - 1 - static_cast<int>(screen.y);
        SDL_PushEvent(&e);
    };
    // The hook works as a timetable: autoplay up to frame 299, a picture at 300, money at 302, a
    // picture at 320, the click at 340 to 342 and the last picture at 360. The gaps let each
    // change show up before the next picture is taken.
    player.beforeFrame.push_back([&](Scene& scene) {
        const auto frame = scene.clock().frameCount;
        // Autoplay stops before the measurements, so it cannot buy an upgrade itself between the
        // two level readings at frames 320 and 360.
        if (frame < 300) autoplay.Step(scene);
        if (frame == 300) {
            capture("played");
            seen.money = ComponentOf<UIRect>(scene, "Money").screenRect();
            seen.moneyColour = ComponentOf<TextLabel>(scene, "Money").color();
            seen.income = ComponentOf<UIRect>(scene, "IncomeButton").screenRect();
            seen.speed = ComponentOf<UIRect>(scene, "SpeedButton").screenRect();
            // The belt's frame and its slats share one hue.
            SceneObject& belt = *Named(scene, "BeltFrame");
            // Five points along the belt, one unit apart and raised by 0.16. The check below wants
            // three of them to match, so two may be hidden by objects.
            for (float dx : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
                seen.beltSamples.push_back(Sample(belt, Vector3(dx, 0.16f, 0.0f)));
            for (const Ref<Crusher>& crusher : CrusherManager::Instance->crushers) {
                for (Transform* child : crusher->sceneObject().transform().children()) {
                    if (child->sceneObject().name() == "Housing")
                        seen.crusherSamples.push_back(Sample(child->sceneObject()));
                }
            }
        }
        if (frame == 302) {
            // Enough for any upgrade, so the click surely buys.
            Global::money(1000000);
            UIManager::Instance->UpdateMoney();
        }
        // Taken after the balance was raised, so that the new amount is already in the first
        // picture and does not count as a change made by the click.
        if (frame == 320) {
            capture("before click");
            seen.incomeLevelBefore = static_cast<int>(GameManager::Instance->incomeMultiplier.GetLevel());
        }
        // Press and release are two frames apart, so the button is held across frames as with a
        // real finger, and the release lands on the same point as the press.
        if (frame == 340) click(seen.income.center(), true);
        if (frame == 342) click(seen.income.center(), false);
        if (frame == 360) {
            capture("after click");
            seen.incomeLevelAfter = static_cast<int>(GameManager::Instance->incomeMultiplier.GetLevel());
        }
    });
    std::ostringstream err;
    ASSERT_EQ(player.Play(err), 0) << err.str();
    // Indexing the map adds an empty entry for a picture that never came, which fails here by name
    // before the dereferences below.
    for (const char* name : {"played", "before click", "after click"})
        ASSERT_TRUE(seen.pictures[name]) << name;
    const Texture& played = *seen.pictures["played"];
    ASSERT_EQ(played.width(), 360);
    ASSERT_EQ(played.height(), 640);

    // Not blank: many colours.
    EXPECT_GT(DistinctColours(played), 60u);

    // The balance is drawn as text in its colour, over its panel.
    EXPECT_GT(CountNear(played, seen.money, ToBytes(seen.moneyColour), 40), 60) << "balance label";

    // The belt and the crushers in their colours where the camera shows them (objects may hide a few).
    EXPECT_GE(CountMatching(played, seen.beltSamples), 3) << "belt";
    // With no samples the next check would compare 0 with 0 and pass without having looked at a
    // crusher.
    ASSERT_FALSE(seen.crusherSamples.empty());
    // Doubling the matches asks for at least half without integer division: of 5 samples, 3 pass
    // (6 against 5) and 2 fail (4 against 5).
    EXPECT_GE(CountMatching(played, seen.crusherSamples) * 2, static_cast<int>(seen.crusherSamples.size()))
        << "crushers";

    // The click bought an income level: the income button changed, the speed button did not.
    EXPECT_EQ(seen.incomeLevelAfter, seen.incomeLevelBefore + 1);
    const Texture& before = *seen.pictures["before click"];
    const Texture& after = *seen.pictures["after click"];
    EXPECT_GT(CountChanged(before, after, Inner(seen.income)), 20);
    // The unchanged speed button is the control: it shows that the difference above belongs to the
    // income button and not to the whole picture.
    EXPECT_EQ(CountChanged(before, after, Inner(seen.speed)), 0);
}

// Records what the window delivers to the scene's behaviours.
struct NoticeProbe : Behaviour {
    // Must be set before the first notice, since the handlers use it unchecked. The test sets it
    // at frame 1 and pushes its first window event at frame 3.
    std::vector<std::string>* notices = nullptr;
    void OnApplicationPause(bool paused) override { notices->push_back(paused ? "pause" : "resume"); }
    void OnLowMemory() override { notices->push_back("low memory"); }
};

TEST_F(WindowGameTest, WindowEventsReachTheSceneTheOverlayDrawsAndClosingKeepsTheSavedState) {
    Options options;
    options.windowWidth = 180;
    options.windowHeight = 320;
    options.frames = 200;
    WindowPlayer player(options);
    std::string problem;
    ASSERT_EQ(player.Open(problem), WindowPlayer::OpenResult::Opened) << problem;

    std::vector<std::string> notices;
    std::int64_t lastFrame = 0;
    // The event is zeroed first, so for types other than SDL_WINDOWEVENT the default 0 written to
    // the window field changes nothing.
    auto push = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    player.beforeFrame.push_back([&](Scene& scene) {
        lastFrame = scene.clock().frameCount;
        switch (lastFrame) {
            case 1:
                scene.CreateObject("Probe").AddComponent<NoticeProbe>().notices = &notices;
                break;
            case 2: {
                // The debug overlay starts and draws over the frames that follow.
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_F1;
                SDL_PushEvent(&key);
                break;
            }
            case 3:
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case 5:
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            // Minimising must pause just as losing the focus does, which is why the expected list
            // holds two pause and resume pairs.
            case 7:
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 8:
                push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
                break;
            case 9:
                push(SDL_APP_LOWMEMORY);
                break;
            case 11:
                // The balance changes in the same hook call that asks to quit, so no later frame
                // is there to save it; closing itself has to keep it.
                Global::money(4321);
                push(SDL_QUIT);
                break;
            default:
                break;
        }
    });
    std::ostringstream err;
    EXPECT_EQ(player.Play(err), 0) << err.str();
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "resume", "pause", "resume", "low memory"}));
    // The frame limit is 200, so ending at 11 shows that the quit event, and not the limit,
    // stopped the game.
    EXPECT_EQ(lastFrame, 11) << "the window closed at once";
    // What the game saved is on disk: a fresh store reads it back.
    PreferenceStore::Close();
    EXPECT_EQ(Global::money(), 4321);
}

TEST(WindowProgram, WithoutOpenGl33ItSaysSoAndExitsWithStatus2) {
    const char* exe = std::getenv("CRUSHER_EXE");
    if (!exe) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    std::string problem;
    ASSERT_TRUE(test::Xvfb::EnsureDisplay(&problem)) << problem;
    test::TempProfile profile;
    // Mesa then offers no more than OpenGL 3.0.
    const std::string command = "MESA_GL_VERSION_OVERRIDE=3.0 '" + std::string(exe) +
                                "' --frames 5 --profile '" + profile.folder().string() + "' 2>&1 >/dev/null";
    // The shell applies the redirections from left to right: errors go to the pipe first, then
    // normal output is discarded. In the other order both would be discarded and err would stay
    // empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string err;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        err.append(buffer.data(), n);
    // The pipe is released so that pclose runs once, here, where its result is needed; the deleter
    // covers only an early exit. pclose returns a wait status, from which WEXITSTATUS takes the
    // exit code.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe.release())), 2);
    EXPECT_NE(err.find("OpenGL 3.3"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
}  // namespace crusher
