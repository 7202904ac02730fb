#pragma once
// A level table as a data asset ("Data/Capacity"): for each level, the property's value and the price of
// reaching it, in the order the table was authored:
//   { "data": { "Level1": 1.0, "Level2": 1.25, ... }, "cost": { "Level1": 0, "Level2": 60, ... } }
// The highest level is the last key of "data" in that order, not the greatest one.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/FieldCodec.h"
#include "core/LoadContext.h"
#include "economy/LevelEnum.h"
#include "io/Asset.h"

namespace crusher {

// A level missing from a table.
class LevelNotFound : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

template <class Value>
class LevelTable : public Asset {
  public:
    std::vector<std::pair<LevelEnum, Value>> data;
    std::vector<std::pair<LevelEnum, int>> cost;

    // The last key of `data` as authored; throws LevelNotFound for an empty table.
    LevelEnum HighestLevel() const {
        if (data.empty()) throw LevelNotFound("the level table " + path() + " has no levels");
        return data.back().first;
    }
    // The first key of `data` as authored: where the property starts.
    LevelEnum LowestLevel() const {
        if (data.empty()) throw LevelNotFound("the level table " + path() + " has no levels");
        return data.front().first;
    }
    const Value& DataAt(LevelEnum level) const { return Find(data, level, "data"); }
    int CostAt(LevelEnum level) const { return Find(cost, level, "cost"); }

    static std::unique_ptr<LevelTable> FromJson(const Json& json, LoadContext& context) {
        auto table = std::make_unique<LevelTable>();
        if (!json.is_object()) context.Fail("expected an object with \"data\" and \"cost\"");
        for (const char* member : {"data", "cost"}) {
            if (!json.contains(member)) context.Fail(std::string("a level table needs \"") + member + "\"");
        }
        {
            auto scope = context.At("data");
            table->data = ParseEntries<Value>(json["data"], context);
        }
        {
            auto scope = context.At("cost");
            table->cost = ParseEntries<int>(json["cost"], context);
        }
        return table;
    }

  private:
    template <class V>
    static std::vector<std::pair<LevelEnum, V>> ParseEntries(const Json& json, LoadContext& context) {
        if (!json.is_object()) context.Fail("expected an object keyed by level names");
        std::vector<std::pair<LevelEnum, V>> entries;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = context.At(it.key());
            const LevelEnum level = Codec<LevelEnum>::FromName(it.key(), context);
            entries.emplace_back(level, Codec<V>::Parse(it.value(), context));
        }
        return entries;
    }
    template <class V>
    const V& Find(const std::vector<std::pair<LevelEnum, V>>& entries, LevelEnum level,
                  const char* which) const {
        for (const auto& [key, value] : entries) {
            if (key == level) return value;
        }
        throw LevelNotFound("the level table " + path() + " has no " + which + " entry for " +
                            EnumName(level));
    }
};

// The two table types of the design.
using UpgradableFloatData = LevelTable<float>;
using UpgradableIntData = LevelTable<int>;

}  // namespace crusher
