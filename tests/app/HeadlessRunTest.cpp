// The crusher program as a player's machine runs it: headless autoplay from a fresh profile, the same
// summary for the same seed, a second run continuing the first, and a scene that cannot load.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Json.h"
#include "economy/CrusherCompany.h"
#include "frame/Global.h"
#include "io/PreferenceStore.h"
#include "support/TempProfile.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that nothing was run. WEXITSTATUS yields 0 to 255, so no finished program
// can be mistaken for it.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the crusher executable with `arguments`; standard error is discarded (it holds the speed line).
ProgramRun Crusher(const std::string& arguments) {
    // Without the variable the default result goes back, with status -1 and no output, and no
    // shell is started.
    const char* exe = std::getenv("CRUSHER_EXE");
    if (!exe) return {};
    const std::string command = std::string(exe) + " " + arguments + " 2>/dev/null";
    // The deleter closes the pipe if an append throws. On the normal path the pointer is released
    // first, because the deleter would throw the exit status away.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ProgramRun run;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. Reading to the end before
    // pclose matters: a program that still has output to write could otherwise be cut off by the
    // closed pipe.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        run.out.append(buffer.data(), n);
    // release() gives up ownership, so pclose runs once. Its result is a wait status, not the exit
    // code itself, and WEXITSTATUS takes the code out of it.
    run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
}

// Single quotes keep the shell from splitting a path at spaces or expanding it. The path itself
// must hold no single quote, since that would end the quoting early.
std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

class HeadlessRun : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so the tests below can build a std::string
    // from getenv("CRUSHER_EXE") without checking for null again.
    void SetUp() override {
        if (!std::getenv("CRUSHER_EXE"))
            GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    }
    // Two separate folders let a test make two runs that both start fresh. Using the same folder
    // twice makes the second run a continuation instead.
    TempProfile first, second;
};

TEST_F(HeadlessRun, HalfAnHourOfAutoplayReachesXLLosesNothingAndRepeatsItself) {
    // The default seed.
    const std::string arguments = "--headless --seconds 1800 --autoplay --json --seed 1 --profile ";
    // This run leaves its save in the first folder, and the resumed session further down depends
    // on it.
    const ProgramRun run = Crusher(arguments + Quote(first.folder()));
    ASSERT_EQ(run.status, 0);
    const Json summary = Json::parse(run.out);
    const auto roster = summary["roster"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(roster.begin(), roster.end(), "XL"), roster.end()) << run.out;
    EXPECT_GT(summary["incomeLevel"].get<int>(), 3) << run.out;
    EXPECT_GT(summary["speedLevel"].get<int>(), 3) << run.out;
    EXPECT_EQ(summary["errorLines"].get<int>(), 0) << run.out;
    // Every spawned object is still in play or reached a crusher (and was paid, or went with a merge).
    EXPECT_EQ(summary["spawned"].get<int>(), summary["inPlay"].get<int>() + summary["crushed"].get<int>())
        << run.out;
    // The sum above would also hold if objects piled up without being crushed. This bound rules
    // that out: at the end fewer than 30 may still be waiting.
    EXPECT_LT(summary["inPlay"].get<int>(), 30) << run.out;

    const ProgramRun again = Crusher(arguments + Quote(second.folder()));
    // The whole text is compared, not the parsed values, so the summary may hold nothing that
    // varies between runs, such as the profile's path or the time the run took.
    EXPECT_EQ(again.out, run.out) << "the same seed and a fresh profile give the same run";

    // A second session on the same profile starts from the saved roster and balance.
    const ProgramRun next =
        Crusher("--headless --seconds 1 --json --seed 1 --profile " + Quote(first.folder()));
    ASSERT_EQ(next.status, 0);
    const Json resumed = Json::parse(next.out);
    // The resumed run has no --autoplay, so nothing presses the buttons and the roster and levels
    // must come back exactly as saved.
    EXPECT_EQ(resumed["roster"], summary["roster"]);
    // Money may only grow here: the one second of play can still earn something, but nothing
    // spends it.
    EXPECT_GE(resumed["money"].get<int>(), summary["money"].get<int>());
    EXPECT_EQ(resumed["incomeLevel"], summary["incomeLevel"]) << "the paid levels come back";
    EXPECT_EQ(resumed["speedLevel"], summary["speedLevel"]);
}

TEST_F(HeadlessRun, AutoplayWaitsForTheSavedRosterBeforeItPresses) {
    // A saved game of four Small crushers and $130 (a crusher costs 75); one frame of autoplay, whose
    // press would come before the start-up rebuilt the roster.
    Global::ResetForTests();
    // The save is written from the test's own process, through the same store the program reads.
    PreferenceStore::Open(first.folder());
    Global::money(130);
    PreferenceStore::SetString(CrusherCompany::kKey, R"({"crusherDatas":[0,0,0,0]})");
    // Closed before the program starts, so that the two processes do not hold the same profile
    // open together.
    PreferenceStore::Close();
    const ProgramRun run =
        Crusher("--headless --seconds 0.0167 --autoplay --json --profile " + Quote(first.folder()));
    ASSERT_EQ(run.status, 0);
    const Json summary = Json::parse(run.out);
    EXPECT_EQ(summary["roster"].size(), 4u) << run.out;
    // A press that came too early would have bought a crusher for 75 and left 55, so an untouched
    // 130 shows that none was made.
    EXPECT_EQ(summary["money"], 130) << run.out;
    // The file is read again because the summary shows only the roster in play. A start-up that
    // overwrote the saved one would show here.
    PreferenceStore::Open(first.folder());
    EXPECT_EQ(PreferenceStore::GetString(CrusherCompany::kKey), R"({"crusherDatas":[0,0,0,0]})");
}

TEST_F(HeadlessRun, ASceneThatCannotLoadNamesTheProblemAndExitsWithStatusTwo) {
    // The folder gets a valid GlobalData.json beside the broken scene, so the scene is what the
    // run fails on.
    const fs::path resources = first.folder() / "resources";
    fs::create_directories(resources / "Scenes");
    fs::copy_file(fs::path(CRUSHER_SOURCE_RESOURCES) / "GlobalData.json", resources / "GlobalData.json");
    // The stream is a temporary, closed at the end of this statement, so the scene is complete on
    // disk before the program reads it. Its one mistake is a text where the speed needs a number.
    std::ofstream(resources / "Scenes" / "Main.json")
        << R"({"objects": [{"components": [{"type": "Crusher", "speed": "fast"}]}]})";
    const char* exe = std::getenv("CRUSHER_EXE");
    // The command is built here instead of through Crusher(), which discards standard error. 2>&1
    // joins both streams, so the message is found on either.
    const std::string command = std::string(exe) + " --headless --seconds 1 --resources " + Quote(resources) +
                                " --profile " + Quote(first.folder()) + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe.release())), 2);
    // The path counts from 0: the first object, its first component, then the member "speed".
    EXPECT_NE(out.find("Scenes/Main.json: /objects/0/components/0/speed: expected a number, found a text"),
              std::string::npos)
        << out;
}

TEST_F(HeadlessRun, MomentsThatNeverCameReadAsNever) {
    // Five seconds without autoplay: no merge, no XL.
    const std::string arguments = "--headless --seconds 5 --profile ";
    const ProgramRun json = Crusher(arguments + Quote(first.folder()) + " --json");
    ASSERT_EQ(json.status, 0);
    const Json summary = Json::parse(json.out);
    EXPECT_TRUE(summary["firstMergeSeconds"].is_null()) << json.out;
    EXPECT_TRUE(summary["firstXLSeconds"].is_null()) << json.out;
    // The second profile is used so that this run also starts fresh and does not continue the JSON
    // run's save.
    const ProgramRun text = Crusher(arguments + Quote(second.folder()));
    EXPECT_NE(text.out.find("firstMergeSeconds: never\n"), std::string::npos) << text.out;
}

TEST_F(HeadlessRun, TheFallbackAndAutoplayNeverTouchThePlayersProfile) {
    // The player's default profile lives under XDG_DATA_HOME; both runs must leave it unmade.
    const fs::path home = first.folder() / "home";
    fs::create_directories(home);
    // The first line asks for a window that cannot open without a display, and the second is
    // headless from the start. Neither names a profile, so each has to make a temporary one.
    for (const char* arguments : {"--seconds 2", "--headless --seconds 2 --autoplay"}) {
        // Redirections apply from left to right: standard error goes to the pipe first, then
        // standard output alone goes to /dev/null. In the other order both would be lost. HOME is
        // set as well as XDG_DATA_HOME, so a default path built from either lands in the watched
        // folder.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + Quote(home) +
                                    " HOME=" + Quote(home) + " " + std::getenv("CRUSHER_EXE") + " " +
                                    arguments + " 2>&1 >/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string err;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
            err.append(buffer.data(), n);
        EXPECT_EQ(WEXITSTATUS(pclose(pipe.release())), 0) << err;
        const auto start = err.find("temporary profile (");
        ASSERT_NE(start, std::string::npos) << err;
        const auto end = err.find(')', start);
        // 19 is the length of "temporary profile (". With start at 10 and the closing bracket at
        // 45, the path begins at 29 and is 45 - 10 - 19 = 16 characters long.
        const fs::path used = err.substr(start + 19, end - start - 19);
        EXPECT_FALSE(fs::exists(used)) << "removed at the end: " << used;
        // Checked after each run, so a failure names the arguments that caused it.
        EXPECT_TRUE(fs::is_empty(home)) << arguments;
    }
}

TEST_F(HeadlessRun, AResourcesFolderThatIsMissingIsReportedAtStart) {
    EXPECT_EQ(Crusher("--headless --seconds 1 --resources " + Quote(first.folder() / "none")).status, 2);
}

TEST_F(HeadlessRun, HelpAndVersionAnswerWithoutRunningTheGame) {
    const std::string help = Crusher("--help").out;
    EXPECT_NE(help.find("Usage: crusher"), std::string::npos);
    for (const char* figure : {"objects", "paid", "piecesCrushed", "creditsTotal", "never"})
        EXPECT_NE(help.find(figure), std::string::npos) << "the summary's " << figure << " is explained";
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(Crusher("--version").out.rfind("crusher ", 0), 0u);
    // An option without its value ends with status 1, apart from the 2 that a missing folder or a
    // broken scene gives.
    EXPECT_EQ(Crusher("--seconds").status, 1);
}

}  // namespace
}  // namespace crusher::test
