/*
 * Checks random picks, integers and shuffles, followed by small helpers for maps, text and enums.
 * One draw proves little, so many draws are gathered in a set and compared with exactly the values
 * that may occur, which reveals a value that cannot be reached as well as one that is forbidden.
 * The shared generator is seeded before each fixture test to make runs repeatable. For list picks,
 * an empty list is refused with out_of_range, and a request that exclusions or duplicates make
 * impossible with invalid_argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "util/Extensions.h"
#include "util/MathsAndPhysics.h"

namespace crusher {

namespace util_test {
enum class Fruit { Apple, Pear };
enum class Tree { Oak, Pear };  // Oak shares Apple's number, Pear shares the name
}  // namespace util_test

template <>
struct EnumTraits<util_test::Fruit> {
    // Pairs each value with its name, which is what the enum checks at the end compare.
    static constexpr std::array entries{std::pair{util_test::Fruit::Apple, std::string_view("Apple")},
                                        std::pair{util_test::Fruit::Pear, std::string_view("Pear")}};
};
template <>
struct EnumTraits<util_test::Tree> {
    static constexpr std::array entries{std::pair{util_test::Tree::Oak, std::string_view("Oak")},
                                        std::pair{util_test::Tree::Pear, std::string_view("Pear")}};
};

namespace {

using util_test::Fruit;
using util_test::Tree;

class RandomPicks : public ::testing::Test {
  protected:
    // Tests that need a particular sequence seed again themselves.
    void SetUp() override { Random::InitState(20240611u); }

    // Every value `draw` gives in `times` calls.
    template <class F>
    static auto Seen(F draw, int times = 300) {
        // With four equally likely values, the chance that 300 draws miss a given one is 0.75 to
        // the power 300, so a missing value means it cannot be drawn.
        std::set<decltype(draw())> seen;
        for (int i = 0; i < times; ++i) seen.insert(draw());
        return seen;
    }
};

TEST_F(RandomPicks, ElementFromListHonoursExclusionsAndRefusesWhenNothingIsLeft) {
    EXPECT_EQ(Seen([] { return MathsAndPhysics::GetRandomElementFromList(std::vector<int>{7}); }),
              std::set<int>{7});
    const std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(Seen([&] { return MathsAndPhysics::GetRandomElementFromList(list); }),
              (std::set<int>{1, 2, 3, 4}));
    // The 9 is not in the list; excluding it has no effect and is no error.
    EXPECT_EQ(Seen([&] {
                  return MathsAndPhysics::GetRandomElementFromList(list, {1, 2, 4, 9});
              }),
              std::set<int>{3});
    EXPECT_EQ(Seen([&] { return MathsAndPhysics::GetRandomElementFromList(list, {}); }),
              (std::set<int>{1, 2, 3, 4}));

    EXPECT_THROW(MathsAndPhysics::GetRandomElementFromList(std::vector<int>{}), std::out_of_range);
    // The empty list is reported ahead of the exclusions, so the exception type stays
    // out_of_range.
    EXPECT_THROW(MathsAndPhysics::GetRandomElementFromList(std::vector<int>{}, {1}), std::out_of_range);
    EXPECT_THROW(MathsAndPhysics::GetRandomElementFromList(list, {4, 3, 2, 1}), std::invalid_argument);
}

TEST_F(RandomPicks, ElementsFromListRepeatOnlyAcrossBlocks) {
    const std::vector<std::string> list{"a", "b", "c"};
    for (int run = 0; run < 50; ++run) {
        const auto picks = MathsAndPhysics::GetRandomElementsFromList(list, 5, {});
        ASSERT_EQ(picks.size(), 5u);
        // A block is as long as the list. Of five picks from three elements, the first three use
        // each element once, and the last two open a new block.
        EXPECT_TRUE(std::is_permutation(picks.begin(), picks.begin() + 3, list.begin())) << run;
        // These two share the second block, so they differ from each other, though both appeared
        // in the first.
        EXPECT_NE(picks[3], picks[4]) << run;

        // Two picks from the two elements left after the exclusion must use up both.
        const auto excluding = MathsAndPhysics::GetRandomElementsFromList(list, 2, {"b"});
        EXPECT_EQ(std::set<std::string>(excluding.begin(), excluding.end()),
                  (std::set<std::string>{"a", "c"}));
    }
    EXPECT_TRUE(MathsAndPhysics::GetRandomElementsFromList(list, 0).empty());
    // More draws than the exclusions leave inside one block, or duplicates that cannot fill a block,
    // would draw forever.
    EXPECT_THROW(MathsAndPhysics::GetRandomElementsFromList(list, 3, {"b"}), std::invalid_argument);
    // Three picks need three different values in one block, but the list holds only 1 and 2.
    EXPECT_THROW(MathsAndPhysics::GetRandomElementsFromList(std::vector<int>{1, 1, 2}, 3),
                 std::invalid_argument);
    EXPECT_THROW(MathsAndPhysics::GetRandomElementsFromList(std::vector<int>{}, 1), std::out_of_range);
}

TEST_F(RandomPicks, RandomIntegerCoversItsRangeAndSkipsExclusions) {
    struct Case {
        int min, max;
        bool maxIncluded;
        std::vector<int> excluded;
        std::set<int> expected;
    };
    // An excluded maximum drops the last value, so 1..3 gives 1 and 2. When both bounds are equal
    // the single value is returned even if the maximum is excluded. Exclusions outside the range,
    // such as 7, are ignored. The INT_MIN row covers the lowest end, where stepping below the
    // minimum would overflow.
    const Case cases[] = {
        {1, 3, true, {}, {1, 2, 3}},
        {1, 3, false, {}, {1, 2}},
        {1, 3, true, {2, 7}, {1, 3}},
        {-2, 1, false, {-1}, {-2, 0}},
        {5, 5, false, {}, {5}},
        {5, 5, true, {}, {5}},
        {INT_MIN, INT_MIN + 2, true, {INT_MIN + 1}, {INT_MIN, INT_MIN + 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Seen([&] {
                      return MathsAndPhysics::GenerateRandomInteger(c.min, c.max, c.maxIncluded, c.excluded);
                  }),
                  c.expected)
            << c.min << ".." << c.max << (c.maxIncluded ? " included" : "");
    }
}

TEST_F(RandomPicks, RandomIntegerRefusesWhenEveryCandidateIsExcluded) {
    // The candidates are 1 and 2, and the repeated 1 changes nothing: both are excluded.
    EXPECT_THROW(MathsAndPhysics::GenerateRandomInteger(1, 3, false, {2, 1, 1}), std::invalid_argument);
    EXPECT_THROW(MathsAndPhysics::GenerateRandomInteger(1, 3, true, {3, 2, 1}), std::invalid_argument);
    EXPECT_THROW(MathsAndPhysics::GenerateRandomInteger(5, 5, false, {5}), std::invalid_argument);
    // From 0 to INT_MAX inclusive there are 2^31 candidates, one more than an int can count, so
    // the range is refused although nothing is excluded.
    EXPECT_THROW(MathsAndPhysics::GenerateRandomInteger(0, INT_MAX, true, {}), std::invalid_argument);
}

TEST_F(RandomPicks, UniqueIntegersAreDistinctAndRefuseAnOverfullCount) {
    for (int run = 0; run < 20; ++run) {
        // The upper bound is exclusive: 10..15 holds five values and all five are requested.
        // Sorting removes the random order before the comparison.
        auto values = MathsAndPhysics::GenerateRandomUniqueIntegers(10, 15, 5);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{10, 11, 12, 13, 14}));
    }
    EXPECT_EQ(MathsAndPhysics::GenerateRandomUniqueIntegers(0, 100, 3).size(), 3u);
    // Asking for nothing is fine even when the range is empty.
    EXPECT_TRUE(MathsAndPhysics::GenerateRandomUniqueIntegers(0, 0, 0).empty());
    EXPECT_THROW(MathsAndPhysics::GenerateRandomUniqueIntegers(0, 3, 4), std::invalid_argument);
    // Reversed bounds are refused, not swapped.
    EXPECT_THROW(MathsAndPhysics::GenerateRandomUniqueIntegers(3, 0, 1), std::invalid_argument);
}

TEST_F(RandomPicks, SameSeedGivesTheSamePicks) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Random::InitState(99u);
    // Twenty picks from eight elements span three blocks of 8, 8 and 4, so the repeat covers block
    // changes too.
    const auto first = MathsAndPhysics::GetRandomElementsFromList(list, 20);
    Random::InitState(99u);
    EXPECT_EQ(MathsAndPhysics::GetRandomElementsFromList(list, 20), first);
}

TEST_F(RandomPicks, RandomItemAndRemoveRandomRefuseAnEmptyListWithTheirMessages) {
    std::vector<int> empty;
    try {
        Extensions::RandomItem(empty);
        // ADD_FAILURE lets the test go on to the second helper, where FAIL would return at once.
        ADD_FAILURE() << "RandomItem of an empty list returned";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Cannot select a random item from an empty list");
    }
    try {
        Extensions::RemoveRandom(empty);
        ADD_FAILURE() << "RemoveRandom of an empty list returned";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Cannot remove a random item from an empty list");
    }
    EXPECT_TRUE(empty.empty());
}

TEST_F(RandomPicks, RemoveRandomTakesEachElementOnce) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    std::multiset<std::string> taken;
    while (!list.empty()) {
        const std::size_t before = list.size();
        const std::string item = Extensions::RemoveRandom(list);
        EXPECT_EQ(list.size(), before - 1);
        // The elements are all different, so none left means that the returned item is the one
        // that was removed.
        EXPECT_EQ(std::count(list.begin(), list.end(), item), 0);
        taken.insert(item);
    }
    // A multiset keeps repeats, so an element taken twice would show up here.
    EXPECT_EQ(taken, (std::multiset<std::string>{"a", "b", "c", "d"}));
    const std::vector<int> one{42};
    EXPECT_EQ(Extensions::RandomItem(one), 42);
}

TEST_F(RandomPicks, ShuffleLeavesTheSharedGeneratorAloneAndVariesFromCallToCall) {
    std::vector<int> a(10), b(10);
    for (int i = 0; i < 10; ++i) a[i] = b[i] = i;
    const std::vector<int> original = a;

    Random::InitState(5u);
    Extensions::Shuffle(a);
    const std::uint32_t afterShuffle = Random::NextBits();
    Random::InitState(5u);
    // The same seed gives the same next bits with and without a shuffle in between, so the shuffle
    // took nothing from this sequence.
    EXPECT_EQ(Random::NextBits(), afterShuffle) << "Shuffle drew from the shared generator";

    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));
    // Ten elements have 3,628,800 orders, so the unchanged one is very unlikely, and the seed
    // keeps the outcome the same in every run.
    EXPECT_NE(a, original);

    std::set<std::vector<int>> orders;
    for (int call = 0; call < 50; ++call) {
        std::vector<int> list = original;
        Extensions::Shuffle(list);
        orders.insert(list);
    }
    // Fifty draws from that many orders should hardly ever coincide; the bound still leaves room
    // for a few repeats.
    EXPECT_GT(orders.size(), 45u) << "orders differ from call to call";

    // Seeding also restarts what Shuffle draws from, although Shuffle does not advance the shared
    // sequence. Both a and b are the first shuffle after seed 5, so they must match.
    Random::InitState(5u);
    Extensions::Shuffle(b);
    EXPECT_EQ(a, b) << "a seeded run shuffles the same way";

    // Lists of zero and one element have nothing to swap and must pass through unchanged.
    std::vector<int> none, single{3};
    Extensions::Shuffle(none);
    Extensions::Shuffle(single);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(single, std::vector<int>{3});
}

TEST(CollectionHelpers, PairsOfDictionaries) {
    const std::map<std::string, int> prices{{"Small", 10}, {"XL", 90}};
    EXPECT_EQ(Extensions::GetPair(prices, "XL"), (std::pair<std::string, int>{"XL", 90}));
    EXPECT_THROW(Extensions::GetPair(prices, "Middle"), std::out_of_range);
    const std::unordered_map<int, float> speeds{{1, 2.5f}};
    EXPECT_EQ(Extensions::GetPair(speeds, 1).second, 2.5f);

    std::string key;
    int value = 0;
    // Writes into two existing variables. The map is ordered by key, so its first entry is
    // "Small".
    Extensions::Deconstruct(*prices.begin(), key, value);
    EXPECT_EQ(key, "Small");
    EXPECT_EQ(value, 10);
}

TEST(CollectionHelpers, NullOrEmptyText) {
    // A typed null pointer, so the overload for C strings is the one tested.
    const char* none = nullptr;
    EXPECT_TRUE(Extensions::IsNullOrEmpty(none));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(""));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(std::string()));
    // A blank counts as text.
    EXPECT_FALSE(Extensions::IsNullOrEmpty(" "));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(std::string("x")));
}

TEST(CollectionHelpers, EnumChecksCompareNamesNotNumbers) {
    // The first argument is compared with each of those after it, and one match is enough.
    EXPECT_TRUE(Extensions::OrCheck(Fruit::Pear, Tree::Oak, Tree::Pear));
    EXPECT_FALSE(Extensions::OrCheck(Fruit::Apple, Tree::Oak));  // both 0
    // With nothing to compare against, OrCheck is false, while AndCheck in the next line is true
    // because nothing contradicts it.
    EXPECT_FALSE(Extensions::OrCheck(Fruit::Pear));
    EXPECT_TRUE(Extensions::AndCheck(Fruit::Pear));
    EXPECT_TRUE(Extensions::AndCheck(Fruit::Pear, Tree::Pear, Fruit::Pear));
    EXPECT_FALSE(Extensions::AndCheck(Fruit::Pear, Tree::Pear, Fruit::Apple));
}

}  // namespace
}  // namespace crusher
