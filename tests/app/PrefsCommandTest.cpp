/*
 * Runs the prefs command inside the test process against a temporary profile and checks its exit
 * status, its output and what it leaves on disk. Most tests save values through Global or
 * PreferenceStore and close the store, so that the command opens the folder by itself. Output is
 * caught by swapping the stream buffers of std::cout and std::cerr, and each swap has to be undone
 * before the replacement stream is destroyed.
 */
#include "app/PrefsCommand.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "frame/SavedStateFixture.h"

namespace crusher {
namespace {

namespace fs = std::filesystem;

struct PrefsCommandTest : test::SavedStateTest {
    // The console setting belongs to the log, not to this fixture, so it is set here for whatever
    // test runs next in the process.
    ~PrefsCommandTest() override { Log::SetConsole(true, true); }

    // Runs the command; its standard output, split into the words of each line.
    std::vector<std::vector<std::string>> Run(std::vector<std::string> args, int expectedStatus = 0) {
        std::ostringstream out;
        std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
        const int status = RunPrefsCommand(args);
        // Put back before anything is checked. Otherwise a failure message would go into the
        // captured text, and std::cout would be left pointing at a destroyed buffer.
        std::cout.rdbuf(previous);
        // EXPECT is needed here, since gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_EQ(status, expectedStatus);
        printed = out.str();
        std::vector<std::vector<std::string>> lines;
        std::istringstream text(printed);
        for (std::string line; std::getline(text, line);) {
            std::istringstream words(line);
            // Splitting at white space makes the checks independent of column widths. A value with
            // spaces becomes several words, and an empty line becomes an empty list.
            lines.emplace_back(std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>());
        }
        return lines;
    }
    std::vector<std::string> Profile() const { return {"--profile", profile.folder().string()}; }
    std::string printed;
};

TEST_F(PrefsCommandTest, ListsTheSavedValuesDecryptedAndTheRosterAsStored) {
    Global::money(120);
    Global::language("tr");
    PreferenceStore::SetString("crusherCompany", R"({"crusherDatas":[2,1,0,0]})");
    PreferenceStore::SetString(StoredKey("sound"), "0");  // a value the facade stored plain
    PreferenceStore::Close();

    const auto lines = Run(Profile());
    // One line for the profile and one for each of the four saved values. The assertion stops the
    // test before a missing line is indexed.
    ASSERT_EQ(lines.size(), 5u) << printed;
    EXPECT_EQ(lines[0],
              (std::vector<std::string>{"profile:", PreferenceStore::FileIn(profile.folder()).string()}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"lang", "tr"}));
    EXPECT_EQ(lines[2], (std::vector<std::string>{"money", "120"}));
    EXPECT_EQ(lines[3], (std::vector<std::string>{"sound", "0", "(value", "stored", "in", "plain", "text)"}));
    EXPECT_EQ(lines[4],
              (std::vector<std::string>{"crusherCompany", R"({"crusherDatas":[2,1,0,0]})", "(plain)"}));
    // Searches the raw text, not the words, so the password would be found even inside a longer
    // word.
    EXPECT_EQ(printed.find(Password()), std::string::npos) << "the password is never shown";
}

TEST_F(PrefsCommandTest, ResetDeletesEverySavedValue) {
    Global::money(5);
    PreferenceStore::SetString("crusherCompany", R"({"crusherDatas":[0]})");
    PreferenceStore::Close();
    const auto lines = Run({"--reset", "--profile", profile.folder().string()});
    ASSERT_EQ(lines.size(), 2u) << printed;
    // The two values are the money and the roster saved above.
    EXPECT_EQ(lines[1], (std::vector<std::string>{"deleted", "2", "saved", "values"}));
    EXPECT_TRUE(PreferenceStore::Entries().empty());
    EXPECT_EQ(Global::money(), 0);
}

TEST_F(PrefsCommandTest, AnEmptyProfileShowsTheDefaultRosterAndCreatesNothing) {
    const fs::path empty = profile.folder() / "never-played";
    const auto lines = Run({"--profile", empty.string()});
    ASSERT_EQ(lines.size(), 3u) << printed;
    EXPECT_EQ(lines[1], (std::vector<std::string>{"nothing", "saved", "yet"}));
    // The second word is the whole roster, because its JSON holds no spaces.
    EXPECT_EQ(lines[2][1], R"({"crusherDatas":[0]})");
    EXPECT_FALSE(fs::exists(empty));
}

TEST_F(PrefsCommandTest, ADamagedDatabaseIsReportedAndLeftWhereItIs) {
    Global::money(5);
    PreferenceStore::Close();
    const fs::path file = PreferenceStore::FileIn(profile.folder());
    // SQLite may keep recent changes in these side files, and any left over would also appear in
    // the folder listing below. Removing one that does not exist is not an error.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    // 2048 bytes of 'x' lack the header that a SQLite file starts with, so the file cannot be
    // opened as a database.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(2048, 'x');
    std::ostringstream errors;
    std::streambuf* previous = std::cerr.rdbuf(errors.rdbuf());
    Run(Profile(), 2);
    std::cerr.rdbuf(previous);
    EXPECT_NE(errors.str().find(file.string() + ": damaged"), std::string::npos) << errors.str();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(profile.folder()))
        files.push_back(entry.path().filename());
    // Comparing the full listing catches a renamed copy or a new database as well as a missing
    // file.
    EXPECT_EQ(files, std::vector<fs::path>{"preferences.db"}) << "nothing moved aside or created";
}

TEST_F(PrefsCommandTest, BytesATerminalWouldActOnAreEscaped) {
    // Each pair is an input and its expected form. Some literals are split because a hex escape
    // takes in every hex digit after it: "\xa7" followed by "e" would be read as one escape.
    // Backslashes are doubled so that a typed \x1b cannot be confused with an escaped byte.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text 1.5", "plain text 1.5"},
        {"back\\slash", "back\\\\slash"},
        {"\x1b[2Jbell\x07", "\\x1b[2Jbell\\x07"},
        {"T\xc3\xbcrk\xc3\xa7"
         "e",
         "T\xc3\xbcrk\xc3\xa7"
         "e"},                    // valid UTF-8 stays
        {"cut\xc3", "cut\\xc3"},  // a broken sequence
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},  // a C1 control (CSI)
        {"a\xe2\x80\xae"
         "b",
         "a\\xe2\\x80\\xaeb"},                // a right-to-left override
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // an encoded surrogate
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown) << shown;
}

TEST_F(PrefsCommandTest, TakesTheResourcesFolderAndRefusesOneThatIsMissing) {
    Global::money(9);
    PreferenceStore::Close();
    std::vector<std::string> args = Profile();
    args.insert(args.end(), {"--resources", CRUSHER_SOURCE_RESOURCES});
    const auto lines = Run(args);
    // ASSERT_GE is enough, since only the line after the profile's is read.
    ASSERT_GE(lines.size(), 2u) << printed;
    EXPECT_EQ(lines[1], (std::vector<std::string>{"money", "9"}));

    std::ostringstream errors;
    std::streambuf* previous = std::cerr.rdbuf(errors.rdbuf());
    Run({"--resources", (profile.folder() / "none").string()}, 2);
    std::cerr.rdbuf(previous);
    EXPECT_NE(errors.str().find("does not exist"), std::string::npos) << errors.str();
}

TEST_F(PrefsCommandTest, RefusesUnknownArguments) {
    std::ostringstream errors;
    std::streambuf* previous = std::cerr.rdbuf(errors.rdbuf());
    // The prefs command answers a bad argument with status 2, whereas the game's own command line
    // gives 1 for an option without its value.
    Run({"--frobnicate"}, 2);
    std::cerr.rdbuf(previous);
    EXPECT_NE(errors.str().find("usage: crusher prefs"), std::string::npos);
}

}  // namespace
}  // namespace crusher
