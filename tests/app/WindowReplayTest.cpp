// Sessions in the window are kept as replays in the profile, the newest few, and a replay of one reaches
// the window session's state headless and in the window alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ProgramRun.h"
#include "app/ReplayRecorder.h"
#include "app/ScratchFolder.h"
#include "support/Xvfb.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Replays(const fs::path& profile) {
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(profile / "replays", missing))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(WindowReplay, AWindowSessionIsKeptAndReplaysToItsState) {
    if (!CrusherProgram()) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    std::string problem;
    if (!Xvfb::EnsureDisplay(&problem)) GTEST_SKIP() << problem;
    ScratchFolder profile("crusher-window-replay");
    // The display's own libraries (D-Bus, fontconfig) keep what they allocate until exit; a sanitizer
    // build would count that as our leak and fail the run.
    const std::string windowed = "LSAN_OPTIONS=detect_leaks=0";
    const ProgramRun session =
        RunCrusher("--frames 150 --autoplay --window 270x480 --profile " + Quoted(profile.path()), windowed);
    ASSERT_EQ(session.status, 0) << session.err;
    const std::vector<fs::path> kept = Replays(profile.path());
    ASSERT_EQ(kept.size(), 1u) << session.err;

    const ProgramRun headless = RunCrusher("replay " + Quoted(kept[0]));
    EXPECT_EQ(headless.status, 0) << headless.err;
    const ProgramRun window = RunCrusher("replay " + Quoted(kept[0]) + " --window", windowed);
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(window.out, headless.out);
    // A playback is not a session of its own: the profile keeps one replay.
    EXPECT_EQ(Replays(profile.path()).size(), 1u);
}

TEST(WindowReplay, TheProfileKeepsTheNewestReplays) {
    ScratchFolder profile("crusher-replays-kept");
    std::vector<fs::path> saved;
    for (int i = 0; i < 5; ++i) {
        Replay replay;
        replay.seed = static_cast<std::uint32_t>(i);
        std::string error;
        saved.push_back(SaveSessionReplay(replay, profile.path(), error, 3));
        ASSERT_FALSE(saved.back().empty()) << error;
    }
    EXPECT_EQ(Replays(profile.path()), std::vector<fs::path>(saved.end() - 3, saved.end()));
}

}  // namespace
}  // namespace crusher::test
