// The saved game's storage where the runtime has no IndexedDB (as a browser that refuses storage): the
// game is told so, in words, and plays on in memory without copying anything.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BrowserStorage.h"
#include "support/TempProfile.h"

namespace crusher {
namespace {

TEST(BrowserStorage, WithoutIndexedDbItSaysSoAndPlaysOnInMemory) {
    test::TempProfile profile;
    BrowserStorage storage(profile.folder() / "saves");
    EXPECT_EQ(storage.state(), BrowserStorage::State::NotKept);
    EXPECT_FALSE(storage.throwAway()) << "refused, not thrown away: the player is told";
    EXPECT_NE(storage.problem().find("IndexedDB"), std::string::npos) << storage.problem();
    storage.AfterFrame(3);
    EXPECT_TRUE(storage.idle()) << "nothing is copied where nothing can be kept";
}

TEST(BrowserStorage, AThrowAwayProfileIsMadeAndNeverKept) {
    test::TempProfile profile;
    const auto folder = profile.folder() / "demo";
    const BrowserStorage storage = BrowserStorage::InMemory(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(storage.throwAway());
    EXPECT_EQ(storage.state(), BrowserStorage::State::NotKept);
    EXPECT_TRUE(storage.idle());
}

}  // namespace
}  // namespace crusher
