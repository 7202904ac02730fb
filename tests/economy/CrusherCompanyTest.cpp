/*
 * Checks how the crusher roster travels between the scene, the company record and the preference
 * store. Updating turns a list of crushers into JSON under one key; loading parses that text into
 * a new record, and the parser is also fed damaged texts directly.
 */
#include "economy/EconomyFixture.h"

namespace crusher::test {
namespace {

class Company : public EconomyTest {};

TEST_F(Company, TheRosterIsStoredAsCompactJsonInRosterOrder) {
    std::vector<Ref<Crusher>> roster;
    for (CrusherLevel level :
         {CrusherLevel::XL, CrusherLevel::Middle, CrusherLevel::Small, CrusherLevel::Small}) {
        roster.emplace_back(AddCrusher(level));
    }
    log.Clear();
    game().crusherCompany.UpdateCrusherDatas(roster);
    // Levels are stored as their enum numbers: XL, Middle, Small, Small become 2, 1, 0, 0, with no
    // sorting.
    EXPECT_EQ(PreferenceStore::GetString(CrusherCompany::kKey).value_or(""), R"({"crusherDatas":[2,1,0,0]})");
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"4"}));

    game().crusherCompany.UpdateCrusherDatas({});
    EXPECT_EQ(PreferenceStore::GetString(CrusherCompany::kKey).value_or(""), R"({"crusherDatas":[]})");
}

TEST_F(Company, LoadingMakesANewRecordAndDefaultsToOneSmallCrusher) {
    EXPECT_EQ(game().crusherCompany.LoadCompany().crusherDatas,
              (std::vector<CrusherLevel>{CrusherLevel::Small}));
    game().crusherCompany.crusherDatas = {CrusherLevel::XL};
    // The stored levels differ from those in memory on purpose: the result must follow the store,
    // while the object that loads keeps its own list.
    PreferenceStore::SetString(CrusherCompany::kKey, R"({"crusherDatas":[1,0]})");
    const CrusherCompany loaded = game().crusherCompany.LoadCompany();
    EXPECT_EQ(loaded.crusherDatas, (std::vector<CrusherLevel>{CrusherLevel::Middle, CrusherLevel::Small}));
    EXPECT_EQ(game().crusherCompany.crusherDatas, (std::vector<CrusherLevel>{CrusherLevel::XL}));
}

TEST_F(Company, DamagedRecordsAreRefusedOrReadAsEmpty) {
    const std::pair<const char*, bool> cases[] = {
        {"not json", true},
        {"[0]", true},
        {R"({"crusherDatas":"x"})", true},
        {R"({"crusherDatas":[0.5]})", true},
        {R"({"other":1})", false},
        {R"({"crusherDatas":null})", false},
    };
    // A missing or null list reads as empty, but a wrong type or a fractional level such as 0.5
    // throws.
    for (const auto& [text, refused] : cases) {
        if (refused) {
            EXPECT_THROW(CrusherCompany::FromJson(text), CompanyParseError) << text;
        } else {
            EXPECT_TRUE(CrusherCompany::FromJson(text).crusherDatas.empty()) << text;
        }
    }
    EXPECT_EQ(CrusherCompany::FromJson(R"({"crusherDatas":[7]})").crusherDatas.front(),
              static_cast<CrusherLevel>(7))
        << "an unknown level is kept as it is";
}

}  // namespace
}  // namespace crusher::test
