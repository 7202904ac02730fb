/*
 * Exercises PreferenceStore against a real database in a temporary profile folder. The store is
 * static and opens lazily, so tests call Close and then read again to prove that a value came from
 * the file and not from memory. Later tests damage the file, block the folder, or abandon and
 * refuse writes, and check what is kept and what gets logged. Captured log errors are part of the
 * contract: a healthy run logs none, and a recovery logs one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <sstream>

#include "device/WallClock.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "support/TempProfile.h"

namespace crusher {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, since damaged files are compared byte for byte.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is flushed and closed before the next statement can open
// it.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.db.damaged-"))
            found.push_back(entry.path());
    }
    return found;
}

// Here file() is the path where the database belongs, whereas PreferenceStore::file() names the
// one in use and is empty when the store runs in memory.
struct PreferenceStoreTest : ::testing::Test {
    test::TempProfile profile;
    LogCapture log;
    fs::path file() const { return PreferenceStore::FileIn(profile.folder()); }
};

TEST_F(PreferenceStoreTest, KeepsEachKindUnderItsKeyAcrossAReopen) {
    PreferenceStore::SetString("name", "crusher");
    PreferenceStore::SetInt("count", -7);
    PreferenceStore::SetFloat("ratio", 0.25f);
    PreferenceStore::Close();

    EXPECT_EQ(PreferenceStore::GetString("name"), "crusher");
    EXPECT_EQ(PreferenceStore::GetInt("count"), -7);
    EXPECT_EQ(PreferenceStore::GetFloat("ratio"), 0.25f);
    EXPECT_EQ(PreferenceStore::file(), file()) << "reopened lazily in the profile folder";
    // A key holds one kind: reading it as another is reading a missing key.
    EXPECT_EQ(PreferenceStore::GetInt("name", 5), 5);
    EXPECT_EQ(PreferenceStore::GetString("count", "none"), "none");
    EXPECT_EQ(PreferenceStore::GetString("missing"), std::nullopt);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreDataNeverSql) {
    // The quote would end an SQL string literal and the dashes would comment out the rest if the
    // text were pasted into a statement. A newline and a two-byte UTF-8 character check that the
    // text also comes back unchanged.
    const std::string hostile = "x'); DROP TABLE prefs; --\"\n\xC3\xBC";
    PreferenceStore::SetString(hostile, hostile);
    PreferenceStore::SetString("plain", "kept");
    EXPECT_EQ(PreferenceStore::GetString(hostile), hostile);
    EXPECT_EQ(PreferenceStore::GetString("plain"), "kept");
    EXPECT_EQ(PreferenceStore::Entries().size(), 2u);
}

TEST_F(PreferenceStoreTest, DeletesOneKeyOrAll) {
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::DeleteKey("a");
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_TRUE(PreferenceStore::HasKey("b"));
    // The deleted key returns as another kind, so DeleteAll has to clear strings as well as
    // integers.
    PreferenceStore::SetString("a", "again");
    PreferenceStore::DeleteAll();
    EXPECT_TRUE(PreferenceStore::Entries().empty());
}

TEST_F(PreferenceStoreTest, SaveFoldsTheLogIntoTheDatabaseFile) {
    PreferenceStore::SetString("k", "v");
    PreferenceStore::Save();
    fs::path wal = file();
    // This appends to the file name itself, where /= would add a folder level.
    wal += "-wal";
    // The log may be gone or merely emptied after a save; both count as folded in.
    EXPECT_EQ(fs::exists(wal) ? fs::file_size(wal) : 0u, 0u);
    EXPECT_EQ(PreferenceStore::IntegrityCheck(), "ok");
}

// A damaged file is kept under a timestamped name and replaced by an empty store; nothing fails.
struct DamagedDatabase {
    const char* name;
    // Gets the bytes of a healthy database and returns the bytes to put in its place.
    std::string (*damage)(const std::string& healthy);
};

void PrintTo(const DamagedDatabase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreRecoveryTest : public PreferenceStoreTest,
                                    public ::testing::WithParamInterface<DamagedDatabase> {};

// The store is filled and closed, its file is replaced with damaged bytes, and the next read has
// to discover that while reopening. The caller sees only a missing key.
TEST_P(PreferenceStoreRecoveryTest, MovesTheDamagedFileAsideAndStartsEmpty) {
    // Enough rows for several pages, so a cut lands inside the tree.
    for (int i = 0; i < 300; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(40, 'v'));
    // Only the main file is damaged below, so the rows have to be in it and not in the write-ahead
    // log.
    PreferenceStore::Save();
    PreferenceStore::Close();
    const std::string damaged = GetParam().damage(ReadFile(file()));
    WriteFile(file(), damaged);
    // The clock has to be fixed before the next read, because that read opens the store and names
    // the aside file after the current time.
    WallClock::Override(
        [] { return WallClock::TimePoint(std::chrono::seconds(1734929701)); });  // 2024-12-23 04:55:01

    EXPECT_EQ(PreferenceStore::GetString("key1"), std::nullopt);
    WallClock::Restore();

    const auto aside = AsideFiles(profile.folder());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename(), "preferences.db.damaged-20241223-045501");
    EXPECT_EQ(ReadFile(aside[0]), damaged) << "the damaged file is kept as it was";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.errors()[0].find(file().string()) != std::string::npos) << log.errors()[0];
    EXPECT_TRUE(log.errors()[0].find("moved aside to preferences.db.damaged-20241223-045501") !=
                std::string::npos);

    // Writing, closing and reading back shows that recovery left a usable file on disk and not the
    // in-memory fallback.
    PreferenceStore::SetInt("fresh", 1);
    PreferenceStore::Close();
    EXPECT_EQ(PreferenceStore::GetInt("fresh"), 1) << "the new store is a real, persistent one";
    EXPECT_EQ(PreferenceStore::IntegrityCheck(), "ok");
}

// Each case breaks the file at another depth. Garbage keeps the size but ruins the content from
// the first byte, 50 bytes are less than SQLite's 100-byte header, and half the file keeps a valid
// header over missing pages.
INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreRecoveryTest,
    ::testing::Values(
        DamagedDatabase{"Garbage",
                        [](const std::string& healthy) {
                            std::string garbage(healthy.size(), '\0');
                            // A fixed pattern gives the same bytes on each run: 7, then 138, then
                            // 269, which wraps to 13.
                            for (std::size_t i = 0; i < garbage.size(); ++i)
                                garbage[i] = static_cast<char>(i * 131 + 7);
                            return garbage;
                        }},
        DamagedDatabase{"TruncatedHeader", [](const std::string& healthy) { return healthy.substr(0, 50); }},
        DamagedDatabase{"TruncatedPages",
                        [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreferenceStoreTest, AFolderThatCannotHoldADatabaseFallsBackToMemory) {
    const fs::path blocked = profile.folder() / "not-a-folder";
    // With an ordinary file at this path, no folder can be created there and no database opened
    // inside it.
    WriteFile(blocked, "a file where the profile folder should be");
    PreferenceStore::Open(blocked);
    PreferenceStore::SetInt("money", 5);
    EXPECT_EQ(PreferenceStore::GetInt("money"), 5) << "the run goes on in memory";
    // An empty path is how the store shows that it has no file behind it.
    EXPECT_TRUE(PreferenceStore::file().empty());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.errors()[0].find(blocked.string()) != std::string::npos) << log.errors()[0];
}

TEST_F(PreferenceStoreTest, ATransactionSavesAllOfItsWritesOrNone) {
    PreferenceStore::SetInt("money", 100);
    {
        PreferenceStore::Transaction purchase;
        PreferenceStore::SetInt("money", 40);
        PreferenceStore::SetString("roster", "two");
        EXPECT_EQ(PreferenceStore::GetInt("money"), 40) << "its own writes read back inside it";
        EXPECT_TRUE(purchase.Commit());
    }
    {
        PreferenceStore::Transaction abandoned;  // ends without a commit, as when an exception passes
        PreferenceStore::SetInt("money", 0);
        PreferenceStore::SetString("roster", "three");
    }
    // Reopening shows that the committed pair reached the disk and that the abandoned pair left no
    // trace: money is 40, not 0.
    PreferenceStore::Close();
    EXPECT_EQ(PreferenceStore::GetInt("money"), 40);
    EXPECT_EQ(PreferenceStore::GetString("roster"), "two");
    EXPECT_TRUE(log.errors().empty());
}

// There is one real transaction, owned by the outermost object. An inner one that ends without a
// commit dooms it, so the outer Commit returns false and even the write made before the inner
// block is lost.
TEST_F(PreferenceStoreTest, AnInnerTransactionJoinsTheOuterOneAndItsFailureFailsBoth) {
    PreferenceStore::Transaction outer;
    PreferenceStore::SetInt("a", 1);
    {
        PreferenceStore::Transaction inner;
        PreferenceStore::SetInt("b", 2);
    }  // left without a commit
    EXPECT_FALSE(outer.Commit());
    PreferenceStore::Close();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
}

TEST_F(PreferenceStoreTest, AFailedWriteFailsTheCommitAndRollsBackTheOthers) {
    PreferenceStore::SetInt("money", 100);
    PreferenceStore::Transaction purchase;
    PreferenceStore::SetInt("money", 40);
    // Only the second write is refused. The first one succeeds, so money returning to 100 proves a
    // rollback and not just a missing write.
    PreferenceStore::RefuseWritesForTests(true);
    PreferenceStore::SetString("roster", "two");
    // Writes are allowed again before the commit, so its failure has to come from the store
    // remembering the refused one.
    PreferenceStore::RefuseWritesForTests(false);
    EXPECT_FALSE(purchase.Commit());
    EXPECT_EQ(PreferenceStore::GetInt("money"), 100);
    EXPECT_FALSE(PreferenceStore::HasKey("roster"));
    ASSERT_EQ(log.errors().size(), 1u) << "the failed write is logged";
}

// The browser copies the database to its storage whenever this count moves: it must move with every
// commit, and not for writes that were rolled back or refused.
TEST_F(PreferenceStoreTest, TheCommitCountMovesOncePerCommitAndNeverForALostWrite) {
    const auto count = [] { return PreferenceStore::commitCount(); };
    // The checks are relative to this value, since opening the store may already have counted
    // commits.
    const auto start = count();
    PreferenceStore::SetInt("money", 100);
    PreferenceStore::DeleteKey("money");
    EXPECT_EQ(count(), start + 2) << "a write outside a transaction is a commit";
    {
        PreferenceStore::Transaction purchase;
        PreferenceStore::SetInt("money", 40);
        PreferenceStore::SetString("roster", "two");
        EXPECT_EQ(count(), start + 2) << "nothing is committed inside the transaction";
        EXPECT_TRUE(purchase.Commit());
    }
    EXPECT_EQ(count(), start + 3) << "the transaction is one commit";
    {
        PreferenceStore::Transaction abandoned;
        PreferenceStore::SetInt("money", 0);
    }
    PreferenceStore::RefuseWritesForTests(true);
    // Outside a transaction this write would have been a commit of its own, had it not been
    // refused.
    PreferenceStore::SetInt("money", 1);
    PreferenceStore::RefuseWritesForTests(false);
    EXPECT_EQ(count(), start + 3) << "rolled back and refused writes commit nothing";
    EXPECT_EQ(PreferenceStore::GetInt("money"), 40);
}

// Opening for reading reports damage by throwing, unlike the normal open, which moves the file
// aside and starts again. The folder must be left just as it was found.
TEST_F(PreferenceStoreTest, ReadingOnlyNeverMovesADamagedDatabaseAside) {
    PreferenceStore::SetInt("money", 7);
    PreferenceStore::Close();
    PreferenceStore::OpenReadOnly(profile.folder());
    EXPECT_EQ(PreferenceStore::GetInt("money"), 7);
    PreferenceStore::Close();

    const std::string damaged(4096, 'x');
    WriteFile(file(), damaged);
    // Leftover log files belong to the healthy database; without them the damaged file is judged
    // by itself.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file().string() + suffix);
    // Caught by hand and not with EXPECT_THROW, because the message has to name the file and say
    // that it is damaged.
    try {
        PreferenceStore::OpenReadOnly(profile.folder());
        ADD_FAILURE() << "a damaged database opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file().string() + ": damaged"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(AsideFiles(profile.folder()).empty());
    EXPECT_EQ(ReadFile(file()), damaged);
    EXPECT_THROW(PreferenceStore::OpenReadOnly(profile.folder() / "none"), std::runtime_error);
    EXPECT_FALSE(fs::exists(profile.folder() / "none")) << "nothing is created";
}

}  // namespace
}  // namespace crusher
