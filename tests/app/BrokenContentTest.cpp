// The crusher program on damaged content: each case copies the game's resources, breaks one thing, and
// expects start-up to stop with status 2 and a line naming the file, the JSON pointer and the problem.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/TempProfile.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, and binary mode keeps the bytes as they are.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Changes the first match only. A failed ASSERT returns from this function, not from the test that
// called it, which runs on with the file unchanged but is marked as failed.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    Write(file, text);
}

// For depth 2 this is {"children": [{"children": [{}]}]}. Loops build it, so a great depth does
// not use up the test's own stack.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

struct BrokenCase {
    const char* name;
    // Lambdas without captures convert to this plain pointer, so a case gets its folder through
    // `resources` alone.
    void (*damage)(const fs::path& resources);
    const char* arguments;
    const char* expected;  // a part of the error line
};

// Cases read as their names in test listings.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {
  protected:
    TempProfile profile;
};

TEST_P(BrokenContent, StopsTheStartWithStatusTwoAndSaysWhere) {
    const char* exe = std::getenv("CRUSHER_EXE");
    if (!exe) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    const BrokenCase& c = GetParam();
    // The copy sits one level inside the temporary folder, so the cases that write to
    // "../Outside.json" still stay within it.
    const fs::path resources = profile.folder() / "resources";
    fs::copy(CRUSHER_SOURCE_RESOURCES, resources, fs::copy_options::recursive);
    c.damage(resources);
    // popen hands this to a shell: the single quotes keep a path with spaces in one piece, and
    // 2>&1 joins standard error to the one stream that is read.
    const std::string command = std::string(exe) + " --headless --seconds 1 " + c.arguments +
                                " --resources '" + resources.string() + "' --profile '" +
                                profile.folder().string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    // Reading goes on until fread returns 0, so the program is not left blocked on a full pipe
    // when pclose waits for it.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    // release() gives up the pipe before pclose, so that the deleter does not close it again;
    // WEXITSTATUS takes the exit code out of the wait status.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe.release())), 2) << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    // Logged where it was met, and repeated by the refusal to start: never once per use.
    int times = 0;
    // The check above already demands one occurrence, so one or two are accepted.
    for (auto at = out.find(c.expected); at != std::string::npos; at = out.find(c.expected, at + 1)) ++times;
    EXPECT_LE(times, 2) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    ::testing::Values(
        BrokenCase{"HugeNumberInTheScene",
                   [](const fs::path& r) {
                       // 1e999 follows the JSON grammar but is beyond a double, whose largest
                       // value is about 1.8e308. The 2 in the expected pointer counts from zero:
                       // the third component.
                       Replace(r / "Scenes/Main.json", "\"crusherLimit\": 6", "\"crusherLimit\": 1e999");
                   },
                   "", "/components/2/crusherLimit: a number out of range"},
        BrokenCase{"HugeNumberInALevelTable",
                   [](const fs::path& r) {
                       // The cost is in range, so the error must point at /data/Level1.
                       Write(r / "Data/Capacity.json",
                             R"({"data": {"Level1": 1e999}, "cost": {"Level1": 0}})");
                   },
                   "", "Data/Capacity.json: /data/Level1: a number out of range"},
        BrokenCase{
            "HugeNumberInGlobalData",
            [](const fs::path& r) { Write(r / "GlobalData.json", R"({"securePrefPassword": -1e400})"); }, "",
            "GlobalData.json: /securePrefPassword: a number out of range"},
        BrokenCase{"TruncatedGlobalData",
                   [](const fs::path& r) {
                       // Keeps the first 60 bytes, to cut the document off before it closes. The
                       // expected text stops at "line", which leaves the exact position open.
                       Write(r / "GlobalData.json", Read(r / "GlobalData.json").substr(0, 60));
                   },
                   "", "not valid JSON at line"},
        BrokenCase{"MissingGlobalData", [](const fs::path& r) { fs::remove(r / "GlobalData.json"); }, "",
                   "GlobalData.json: the file does not exist"},
        BrokenCase{"ATemplateIncludingItselfByAnotherSpelling",
                   [](const fs::path& r) {
                       // The doubled slash reaches this same file through a different string; the
                       // cycle must be reported, not followed without end.
                       Write(r / "Templates/Crushers/Small.json",
                             R"({"children": [{"template": "Templates/Crushers//Small"}]})");
                   },
                   "", "contains itself"},
        BrokenCase{"ChildrenNestedTwentyThousandDeep",
                   [](const fs::path& r) { Write(r / "Templates/Crushers/Small.json", Nested(20000)); }, "",
                   "Templates/Crushers/Small.json: /children/0/children/0"},
        BrokenCase{"ATemplateOutsideTheResources",
                   [](const fs::path& r) {
                       Write(r / "../Outside.json", "{}");
                       // The expected message is about leaving the folder, so an answer that the
                       // file does not exist would fail this case.
                       Write(r / "Templates/Crushers/Small.json",
                             R"({"children": [{"template": "../../Outside"}]})");
                   },
                   "", "not a resource path: it leaves the resources folder"},
        BrokenCase{"ASceneOutsideTheResources",
                   [](const fs::path& r) { Write(r / "../Outside.json", R"({"objects": [{}]})"); },
                   "--scene ../../Outside", "not a resource path: it leaves the resources folder"}),
    [](const ::testing::TestParamInfo<BrokenCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher::test
