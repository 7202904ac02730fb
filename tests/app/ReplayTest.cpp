// Replays: a scripted session (taps, uneven frame lengths, the autoplay player, a saved balance to start
// from) played back by the crusher program reaches the session's summary; a replay of other content,
// a damaged replay and a changed game are each reported, the last with the first frame that differs.

#include <gtest/gtest.h>

#include <random>

#include "app/Autoplay.h"
#include "app/GameSummary.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/ProgramRun.h"
#include "app/Replay.h"
#include "app/ReplayRecorder.h"
#include "app/SceneHost.h"
#include "app/ScratchFolder.h"
#include "core/Random.h"
#include "deform/DeformSystem.h"
#include "frame/Global.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "render/Screen.h"
#include "support/TempProfile.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(CRUSHER_TEST_FIXTURES) / "replays" / "session.replay";

// A player's session as the window would feed it: frame lengths that vary in bursts, a tap now and then
// (each speeds the game up for a while), the HUD pressed by the autoplay player, from a saved balance.
Replay RecordScriptedSession(double seconds, std::uint32_t seed) {
    RegisterGameTypes();
    Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
    Global::ResetForTests();
    Screen::Reset();
    HeadlessHooks::Instance().summary = {AddGameSummary};
    DeformSystem::computing(false);
    TempProfile profile;
    Global::money(300);
    Random::InitState(seed);
    auto script = ScriptedInput::Install();

    ReplayRecorder recorder;
    recorder.Begin(seed, "Main", true);
    SceneHost host("Main");
    host.Load();
    const std::size_t errorsBefore = Log::errorCount();
    Autoplay autoplay;
    std::mt19937 jitter(seed);
    const float lengths[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 1.0f / 45, 0.0125f};
    float frame = lengths[0];
    double elapsed = 0.0;
    for (int i = 0; elapsed < seconds; ++i) {
        if (i % 40 == 0) frame = lengths[jitter() % std::size(lengths)];
        if (i % 500 == 250) script->Tap({540.0f + static_cast<float>(i % 7) * 10.0f, 900.0f});
        // The window is made smaller: later taps land on another layout.
        if (i == 1500) Screen::SetResolution(720, 1280);
        recorder.BeforeFrame(frame);
        Scene::Guarded([&] { autoplay.Step(host.scene()); });
        host.Tick(frame);
        recorder.AfterFrame(host.scene());
        elapsed += frame;
    }
    Replay replay = recorder.Finish(host.scene(), SessionSummary(host.scene(), seed, errorsBefore));
    Input::SetBackend(nullptr);
    Screen::Reset();
    Global::ResetForTests();
    return replay;
}

class ReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!CrusherProgram()) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    }
    ScratchFolder scratch{"crusher-replay-test"};
};

TEST_F(ReplayTest, AScriptedSessionPlayedBackReachesItsSummary) {
    const Replay session = RecordScriptedSession(45.0, 11);
    double fed = 0.0;
    for (float f : session.frames) fed += f;
    // The taps reached the game: it ran faster than the frames' lengths.
    ASSERT_GT(session.summary["gameSeconds"].get<double>(), fed + 1.0) << session.summary.dump();
    ASSERT_FALSE(session.input.empty());
    ASSERT_FALSE(session.profile.empty());
    ASSERT_EQ(session.events.size(), 1u) << "the change of screen size";

    const fs::path file = scratch.path() / "session.replay";
    std::string error;
    ASSERT_TRUE(SaveReplay(session, file, error)) << error;
    if (const char* golden = std::getenv("CRUSHER_WRITE_GOLDEN_REPLAY")) {
        const Replay longer = RecordScriptedSession(90.0, 11);
        ASSERT_TRUE(SaveReplay(longer, golden, error)) << error;
    }

    const ProgramRun run = RunCrusher("replay " + Quoted(file) + " --json");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out), session.summary) << run.err;
}

TEST_F(ReplayTest, TheGoldenReplayStillReachesItsRecordedState) {
    // A change to the game's behaviour shows here with the first frame that differs. When the change is
    // meant: crusher replay --record tests/fixtures/replays/session.replay
    const ProgramRun run = RunCrusher("replay " + Quoted(kGolden));
    EXPECT_EQ(run.status, 0) << run.err;
}

struct DivergenceCase {
    const char* name;
    std::size_t checkpoint;  // the first checkpoint made to differ
};

// Cases read as their names, in gtest's output and in ctest's.
void PrintTo(const DivergenceCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayDivergence : public ReplayTest, public ::testing::WithParamInterface<DivergenceCase> {};

TEST_P(ReplayDivergence, IsReportedAtTheFirstCheckpointThatDiffers) {
    std::string error;
    std::optional<Replay> replay = LoadReplay(kGolden, error);
    ASSERT_TRUE(replay) << error;
    const std::size_t index = std::min(GetParam().checkpoint, replay->checkpoints.size() - 1);
    for (std::size_t i = index; i < replay->checkpoints.size(); ++i) replay->checkpoints[i].money += 1;
    const fs::path file = scratch.path() / "changed.replay";
    ASSERT_TRUE(SaveReplay(*replay, file, error)) << error;

    const ProgramRun run = RunCrusher("replay " + Quoted(file));
    EXPECT_EQ(run.status, 4) << run.err;
    const ReplayCheckpoint& first = replay->checkpoints[index];
    const std::string agreed = index == 0 ? "0" : std::to_string(replay->checkpoints[index - 1].frame);
    EXPECT_NE(run.err.find("after frame " + std::to_string(first.frame) + " "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("agreed at frame " + agreed + ")"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("money " + std::to_string(first.money - 1) + ", recorded " +
                           std::to_string(first.money)),
              std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, ReplayDivergence,
                         ::testing::Values(DivergenceCase{"first", 0}, DivergenceCase{"middle", 40},
                                           DivergenceCase{"last", 100000}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReplayTest, AReplayOfOtherContentSaysSoAndPlaysNothing) {
    const fs::path content = scratch.path() / "resources";
    fs::copy(CRUSHER_SOURCE_RESOURCES, content, fs::copy_options::recursive);
    std::ofstream(content / "Data" / "README.md", std::ios::app) << "\nA designer's note.\n";

    const ProgramRun run = RunCrusher("replay " + Quoted(kGolden) + " --resources " + Quoted(content));
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("recorded with other content"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("crusher replay --record"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

struct DamagedCase {
    const char* name;
    const char* text;
    const char* problem;  // part of the message
};

// Cases read as their names, in gtest's output and in ctest's.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedReplay : public ReplayTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedReplay, IsRefusedNamingTheFileAndTheProblem) {
    std::string text = GetParam().text;
    if (text.starts_with("golden:")) {
        // The golden replay with one member replaced.
        std::ifstream in(kGolden);
        Json json = Json::parse(in);
        const Json change = Json::parse(text.substr(7));
        json.update(change);
        text = json.dump();
    }
    const fs::path file = scratch.path() / "damaged.replay";
    std::ofstream(file) << text;
    const ProgramRun run = RunCrusher("replay " + Quoted(file));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedReplay,
    ::testing::Values(DamagedCase{"NotJson", "{\"format\": \"crusher-replay\",", "not valid JSON"},
                      DamagedCase{"NotAReplay", "{\"scenes\": []}", "not a crusher replay"},
                      DamagedCase{"BadFrameLength", "golden:{\"frames\": \"0.0166 x*3\"}", "/frames"},
                      DamagedCase{"UnknownEvent", "golden:{\"input\": [[1, \"wave\", 0, 0, 0, 0]]}",
                                  "/input"},
                      DamagedCase{"MissingSeed", "{\"format\": \"crusher-replay\", \"formatVersion\": 1}",
                                  "/seed: missing"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReplayFile, FrameLengthsAndEventsSurviveTheFileExactly) {
    Replay replay;
    replay.frames = {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.1f, 1.0f / 3, 0.0f, 1.0f / 60};
    replay.input = {{3, {InputEvent::Kind::TouchDown, 2, {12.25f, 1919.5f}, KeyCode::None}},
                    {3, {InputEvent::Kind::KeyUp, 0, {0.0f, 0.0f}, KeyCode::Escape}}};
    replay.checkpoints = {{30, 0.5, 12, 40, 0xfedcba9876543210ull}};
    replay.events = {{2, ReplaySessionEvent::Kind::Pause, 0, 0},
                     {2, ReplaySessionEvent::Kind::Resume, 0, 0},
                     {5, ReplaySessionEvent::Kind::Screen, 720, 1280}};
    const Replay back = ReplayFromJson(Json::parse(ReplayToJson(replay).dump()));
    EXPECT_EQ(back.frames, replay.frames);
    ASSERT_EQ(back.input.size(), 2u);
    EXPECT_EQ(back.input[0].event.position, replay.input[0].event.position);
    EXPECT_EQ(back.input[1].event.key, KeyCode::Escape);
    EXPECT_EQ(back.checkpoints, replay.checkpoints);
    EXPECT_EQ(back.events, replay.events);
    // Runs of equal lengths are written once.
    EXPECT_EQ(ReplayToJson(replay)["frames"], "0.016666668*3 0.1 0.33333334 0 0.016666668");
}

}  // namespace
}  // namespace crusher::test
