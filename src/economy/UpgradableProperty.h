#pragma once
// A game value the player raises level by level for money. The property holds only its level and the
// name of its level table; every operation loads the table afresh through the resource cache, so the
// table on disk is the one source of truth. Held inline in a behaviour and authored with it:
//   "incomeMultiplier": { "level": "Level1", "propertyDataFileName": "Capacity" }

#include <optional>
#include <string>

#include "core/TypeRegistry.h"
#include "economy/LevelEnum.h"
#include "economy/LevelTable.h"
#include "io/Resources.h"

namespace crusher {

class UpgradableProperty {
  public:
    virtual ~UpgradableProperty() = default;

    std::string propertyDataFileName;

    LevelEnum GetLevel() const { return level; }
    // Puts the level back where it was (a purchase that could not be saved).
    void SetLevel(LevelEnum value) { level = value; }
    // Stores the current level through Global for the tables "Capacity" (income) and "Speed".
    virtual void Upgrade();
    // Sets the level from the one stored through Global, for the same two tables.
    void GetValueFromPrefs();
    // At start-up: the level the player paid for, as stored, kept within the levels of `table` (from its
    // first level to its highest); a stored level outside them is reported. Without a stored level the
    // authored one stands.
    template <class Table>
    void RestoreLevel() {
        // Read even without a stored level: a malformed table is then found while the scene is made.
        const Table& table = LoadTable<Table>();
        const std::optional<int> stored = StoredLevel();
        if (!stored) return;
        const int lowest = static_cast<int>(table.LowestLevel());
        const int highest = static_cast<int>(table.HighestLevel());
        const int wanted = *stored - 1;
        const int kept = wanted < lowest ? lowest : (wanted > highest ? highest : wanted);
        if (kept != wanted) ReportClampedLevel(*stored, kept + 1);
        level = static_cast<LevelEnum>(kept);
    }

  protected:
    LevelEnum level = LevelEnum::Level1;

    // The level stored through Global for this table (counting from 1), or none when nothing is stored
    // or the table is not one of the two.
    std::optional<int> StoredLevel() const;
    void ReportClampedLevel(int stored, int kept) const;

    // The operations of both property kinds, over their table type. Each looks the table up again (a
    // hash lookup in the resource cache); none keeps it.
    template <class Table>
    auto ValueAtLevel() const {
        return LoadTable<Table>().DataAt(level);
    }
    template <class Table>
    auto ValueAtNextLevel() const {
        const LevelEnum highest = LoadTable<Table>().HighestLevel();
        return LoadTable<Table>().DataAt(level == highest ? level : NextLevel(level));
    }
    template <class Table>
    int CostOfNextLevel() const {
        const LevelEnum highest = LoadTable<Table>().HighestLevel();
        return LoadTable<Table>().CostAt(level == highest ? level : NextLevel(level));
    }
    template <class Table>
    void RaiseLevel() {
        if (level != LoadTable<Table>().HighestLevel()) level = NextLevel(level);
    }

    // The table at "Data/" + the file name, as T; throws MissingReference when there is none of that type.
    template <class T>
    const T& LoadTable() const {
        Ref<T> table = Resources::Load<T>("Data/" + propertyDataFileName);
        if (!table) {
            throw MissingReference("MissingReference: no level table of this kind at Data/" +
                                   propertyDataFileName);
        }
        return *table;
    }
};

}  // namespace crusher
