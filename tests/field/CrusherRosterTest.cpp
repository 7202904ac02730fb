/*
 * These tests pin down how the manager turns a saved record into a roster and a roster into a
 * layout. The record is read at start-up, with one Small crusher as the fallback, then the
 * crushers are sorted by level, placed in a grid of three rows and two columns, and the belt is
 * sent to the first of them. Later tests fill the manager's roster by hand to check its queries
 * and grid helpers, which work on the roster as it stands, sorted or not.
 */
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "field/FieldLookup.h"
#include "tween/Tween.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

class Roster : public FieldTest {};

TEST_F(Roster, WithoutARecordOneSmallCrusherStandsExactlyAtTheStartPoint) {
    StartWithoutRecord();
    ASSERT_EQ(RosterLevels(), std::vector<CrusherLevel>{Small});
    EXPECT_TRUE(Near(crusher(0).transform().position(), {1.0f, 0.5f, 2.0f})) << "one crusher: no shift";
    EXPECT_EQ(crusher(0).transform().parent(), manager().crusherStartPoint.get());
    EXPECT_EQ(manager().crusherLayout[0][0].get(), &crusher(0));
}

TEST_F(Roster, AnEmptyRecordMakesNothingAndLeavesCameraAndBeltAlone) {
    StartWith({});
    EXPECT_TRUE(manager().crushers.empty());
    EXPECT_TRUE(group().members().empty());
    // Tween::Kill returns how many tweens it stopped, so 0 shows that no move had been started on
    // the belt.
    EXPECT_EQ(Tween::Kill(belt().transform()), 0) << "the belt was not sent anywhere";
}

struct DamagedRecord {
    const char* name;
    const char* stored;
    const char* problem;
};

// Cases read as their names in test listings.
void PrintTo(const DamagedRecord& c, std::ostream* out) {
    *out << c.name;
}

// Runs one start-up for each kind of unusable record. The broken text has to survive twice: under
// its own key until the next save, and as a copy set aside.
class DamagedRoster : public FieldTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRoster, IsKeptAsideAndReportedAndTheGameGoesOnWithOneSmallCrusher) {
    const DamagedRecord& c = GetParam();
    // The text is stored directly, before start-up, because start-up is what reads and judges it.
    PreferenceStore::SetString(CrusherCompany::kKey, c.stored);
    StartWithoutRecord();
    EXPECT_EQ(RosterLevels(), std::vector<CrusherLevel>{Small}) << "playable from the default";
    // An assertion rather than an expectation, since the messages below read the first error and
    // need one to exist.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.Contains("\"crusherCompany\" is damaged")) << log.errors().front();
    EXPECT_TRUE(log.Contains(c.problem)) << log.errors().front();
    EXPECT_EQ(StoredRecord(), c.stored) << "left for the player's next save to replace";
    EXPECT_EQ(KeptAside(), std::vector<std::string>{c.stored});
}

// The first three fail as JSON or by shape; 1e999 is beyond the range of a double. The last two
// parse well but name no level, and one bad entry rejects the whole record: [1,7,0] yields a
// single Small crusher, not the two valid ones.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRoster,
    ::testing::Values(DamagedRecord{"Truncated", "{\"crusherDatas\":[0,", "not valid JSON"},
                      DamagedRecord{"NotARecord", "[0,1]", "not an object"},
                      DamagedRecord{"HugeNumber", "{\"crusherDatas\":[1e999]}", "not valid JSON"},
                      DamagedRecord{"UnknownLevel", "{\"crusherDatas\":[1,7,0]}", "unknown crusher level 7"},
                      DamagedRecord{"NegativeLevel", "{\"crusherDatas\":[-1]}", "unknown crusher level -1"}),
    [](const ::testing::TestParamInfo<DamagedRecord>& c) { return std::string(c.param.name); });

TEST_F(Roster, ARecordLongerThanAnyRosterKeepsItsFirstCrushersAndIsKeptAside) {
    // The fixture's limit is 3, its grid holds 6: a roster the grid holds is kept whole.
    StartWith(std::vector<CrusherLevel>(2000, Middle));
    EXPECT_EQ(RosterLevels(), std::vector<CrusherLevel>(6, Middle));
    EXPECT_TRUE(log.Contains("holds 2000 crushers, more than the limit of 6"));
    ASSERT_EQ(KeptAside().size(), 1u);
}

TEST_F(Roster, TheSecondCrusherStandsOnTheFirstOnesColumnPivot) {
    StartWith({Small, Middle});
    ASSERT_EQ(RosterLevels(), (std::vector<CrusherLevel>{Middle, Small}));
    // The first keeps the start point's height, shifted back by its own column pivot's local z (1.2);
    // the second sits at height 0 on the first's column pivot, pushed on by its own (0.9).
    EXPECT_TRUE(Near(crusher(0).transform().position(), {1.0f, 0.5f, 0.8f}));
    // The first's column pivot lies at z 0.8 + 1.2 = 2.0, and the second's own 0.9 brings it to
    // 2.9.
    EXPECT_TRUE(Near(crusher(1).transform().position(), {1.2f, 0.0f, 2.9f}));
}

// Roster index k goes to row k / 2 and column k % 2, so index 3 lands in row 1, column 1. In the
// second column, z is the left neighbour's z plus both column pivots: 0.5 + 1.5 + 1.2 = 3.2, then
// 0.8 + 1.2 + 0.9 = 2.9, then 1.0 + 0.9 + 0.9 = 2.8.
TEST_F(Roster, SixCrushersFillTheGridRowByRowFromTheirNeighboursPivots) {
    StartWith({Small, Middle, Small, XL, Small, Middle});
    ASSERT_EQ(RosterLevels(), (std::vector<CrusherLevel>{XL, Middle, Middle, Small, Small, Small}));
    struct Cell {
        int row, column;
        Vector3 position;
    };
    const Cell cells[] = {
        {0, 0, {1.0f, 0.5f, 0.5f}},    // the start point less the XL's column pivot
        {0, 1, {1.3f, 0.0f, 3.2f}},    // from 0's column pivot
        {1, 0, {-1.9f, 0.0f, 0.8f}},   // from 0's row pivot
        {1, 1, {-1.7f, 0.0f, 2.9f}},   // from 2's column pivot; the place taken from 1 above is replaced
        {2, 0, {-4.2f, 0.0f, 1.0f}},   // from 2's row pivot
        {2, 1, {-4.1f, 0.0f, 2.8f}}};  // from 4's column pivot
    for (std::size_t k = 0; k < std::size(cells); ++k) {
        const Cell& cell = cells[k];
        EXPECT_TRUE(Near(crusher(k).transform().position(), cell.position)) << "crusher " << k;
        EXPECT_EQ(manager().crusherLayout[cell.row][cell.column].get(), &crusher(k)) << "crusher " << k;
    }
}

TEST_F(Roster, ASeventhCrusherGetsNoCellAndKeepsItsPlace) {
    StartWith(std::vector<CrusherLevel>(6, Small));
    Crusher& seventh = MakeCrusher(Small);
    // Added straight to the roster, past any purchase. All seven are Small and the sort keeps
    // equals in order, so this one stays last and is the one left without a cell.
    manager().crushers.emplace_back(seventh);
    manager().OrganizeCrusher();
    EXPECT_FALSE(CrusherManager::Contain(manager().crusherLayout, seventh));
    EXPECT_TRUE(Near(seventh.transform().position(), Vector3(0.0f))) << "where its template put it";
    // Moving it away and organizing again shows that its position is not written at all, rather
    // than being reset to the origin.
    seventh.transform().position({9.0f, 9.0f, 9.0f});
    manager().OrganizeCrusher();
    EXPECT_TRUE(Near(seventh.transform().position(), {9.0f, 9.0f, 9.0f}));
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_TRUE(CrusherManager::Contain(manager().crusherLayout, crusher(k)));
}

TEST_F(Roster, SortingPutsTheHighestLevelFirstAndSendsTheBeltToIt) {
    StartWith({Small, XL, Middle});
    EXPECT_EQ(RosterLevels(), (std::vector<CrusherLevel>{XL, Middle, Small}));
    Run(0.5f);
    EXPECT_TRUE(Near(belt().transform().position(), {8.0f, 0.0f, -2.0f}));
}

TEST_F(Roster, CrushersOfOneLevelKeepTheirOrderThroughTheSort) {
    StartWith({});
    // More crushers than a small-input sort handles by insertion, so an unstable sort would show.
    const CrusherLevel pattern[] = {Small, Middle, Small, XL, Middle, Small, XL};
    // One list of names per level, indexed by the level's number: 0 Small, 1 Middle, 2 XL. Three
    // rounds of the pattern give 9, 6 and 6 names; the XL list, for example, is C3, C6, C10, C13,
    // C17, C20.
    std::vector<std::string> expected[3];
    for (int i = 0; i < 21; ++i) {
        const CrusherLevel level = pattern[i % std::size(pattern)];
        Crusher& made = MakeCrusher(level);
        made.sceneObject().name("C" + std::to_string(i));
        manager().crushers.emplace_back(made);
        expected[static_cast<int>(level)].push_back(made.sceneObject().name());
    }
    manager().OrganizeCrusher();
    std::vector<std::string> order;
    for (const Ref<Crusher>& c : manager().crushers) order.push_back(c->sceneObject().name());
    // Highest level first, and creation order within each level.
    std::vector<std::string> wanted = expected[2];
    wanted.insert(wanted.end(), expected[1].begin(), expected[1].end());
    wanted.insert(wanted.end(), expected[0].begin(), expected[0].end());
    EXPECT_EQ(order, wanted);
}

TEST_F(Roster, SpawnableLevelsAreTheDistinctLevelsInRosterOrder) {
    StartWith({});
    const std::vector<CrusherLevel> cases[][2] = {
        {{XL, Middle, Middle, Small}, {XL, Middle, Small}},
        {{Small, XL, Small, Middle}, {Small, XL, Middle}},  // roster order, not level order
        {{Small, Small}, {Small}},
        {{}, {}},
    };
    for (const auto& [roster, levels] : cases) {
        manager().crushers.clear();
        // The roster is filled without organizing it, so an unsorted one such as Small, XL, Small,
        // Middle reaches the query as written.
        for (CrusherLevel level : roster) manager().crushers.emplace_back(MakeCrusher(level));
        EXPECT_EQ(manager().GetSpawnableCrushlerLevels(), levels) << roster.size() << " crushers";
    }
}

// The choice has two stages: first the candidates, which are the crushers of a suitable level or
// the whole roster if there are none, then the lowest load among them. In the first case the
// Middles carry 3 and 1, so index 2 wins although the Small one is empty. In the tie case all
// loads are 1; the XL is not suitable, and index 1 wins because roster order decides, not the
// order of the suitable levels.
TEST_F(Roster, TheFreeCrusherIsTheLeastLoadedOfTheSuitableLevelsOrOfAll) {
    StartWith({});
    struct Case {
        const char* name;
        std::vector<std::pair<CrusherLevel, int>> roster;  // level and objects inside
        std::vector<CrusherLevel> suitable;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"the least loaded suitable one", {{XL, 2}, {Middle, 3}, {Middle, 1}, {Small, 0}}, {Middle}, 2},
        {"no suitable level: the whole roster", {{XL, 2}, {Middle, 3}, {Middle, 1}, {Small, 0}}, {}, 3},
        {"suitable level missing: the whole roster", {{XL, 1}, {Small, 4}}, {Middle}, 0},
        {"a tie goes to the first in roster order",
         {{XL, 1}, {Middle, 1}, {Middle, 1}, {Small, 1}},
         {Small, Middle},
         1},
        {"a tie among equals of one level", {{Middle, 2}, {Middle, 0}, {Middle, 0}}, {Middle}, 1},
    };
    for (const Case& c : cases) {
        manager().crushers.clear();
        for (const auto& [level, load] : c.roster) {
            Crusher& made = MakeCrusher(level);
            Load(made, load);
            manager().crushers.emplace_back(made);
        }
        EXPECT_EQ(manager().GetFreeCrusher(c.suitable), manager().crushers[c.chosen].get()) << c.name;
    }
    manager().crushers.clear();
    // With no crusher to fall back on, the call throws instead of returning null, so callers need
    // a non-empty roster.
    EXPECT_THROW(manager().GetFreeCrusher({Small}), MissingReference) << "an empty roster has none to give";
}

TEST_F(Roster, GridHelpersFindEmptyTheFirstMatchAndClear) {
    StartWith({});
    Crusher& a = MakeCrusher(Small);
    Crusher& b = MakeCrusher(Middle);
    Crusher& stranger = MakeCrusher(XL);
    // Cells start out null, and one crusher is placed in two of them so that removing the first
    // match can be told from removing both.
    CrusherGrid grid(3, std::vector<Ref<Crusher>>(2));
    grid[0][1] = Ref<Crusher>(a);
    grid[1][0] = Ref<Crusher>(b);
    grid[2][0] = Ref<Crusher>(a);

    EXPECT_TRUE(CrusherManager::Contain(grid, a));
    EXPECT_FALSE(CrusherManager::Contain(grid, stranger));
    // Removing a crusher that is not in the grid must leave it unchanged; the checks below would
    // show a lost cell.
    CrusherManager::RemoveObjectFromMDA(grid, stranger);
    CrusherManager::RemoveObjectFromMDA(grid, a);
    EXPECT_EQ(grid[0][1], nullptr) << "the first cell in row-major order is emptied";
    EXPECT_EQ(grid[2][0].get(), &a) << "and only that one";
    EXPECT_EQ(grid[1][0].get(), &b);
    CrusherManager::ClearMDA(grid);
    for (const auto& row : grid) {
        for (const Ref<Crusher>& cell : row) EXPECT_EQ(cell, nullptr);
    }
}

}  // namespace
}  // namespace crusher::test
