/*
 * Checks the built-in list of bot names for size, name length and stray line ends, and the parser
 * that splits text into names.
 */
#include "presentation/FakeNameList.h"

#include <set>

#include "presentation/PresentationFixture.h"

namespace crusher::test {
namespace {

// Characters, not bytes: the typographic apostrophe takes three bytes.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // In UTF-8 each byte after a character's first has the top bits 10, so masking with 0xC0 gives
    // 0x80. Skipping those counts the apostrophe's E2 80 99 once.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

TEST(FakeNameListTest, TheShippedListHasItsSizeAndKind) {
    const auto& names = FakeNameList::spBotNames();
    ASSERT_EQ(names.size(), 1182u);
    // 1182 entries but 1180 distinct ones: the list holds repeats, so names must not be used as
    // unique keys.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1180u);
    for (const std::string& name : names) {
        ASSERT_GE(CodePoints(name), 3u) << name;
        ASSERT_LE(CodePoints(name), 22u) << name;
        ASSERT_EQ(name.find('\r'), std::string::npos) << name;
    }
    EXPECT_EQ(&FakeNameList::spBotNames(), &names) << "built once";
    EXPECT_NE(std::find(names.begin(), names.end(), "Lady Petal"), names.end());
}

TEST(FakeNameListTest, LinesAreNamesWhateverTheLineEnds) {
    EXPECT_EQ(FakeNameList::Parse("Ada\r\nLady Petal\n\nJo\u2019Jo"),
              (std::vector<std::string>{"Ada", "Lady Petal", "Jo\u2019Jo"}));
    EXPECT_TRUE(FakeNameList::Parse("").empty());
}

}  // namespace
}  // namespace crusher::test
