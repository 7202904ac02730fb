// Level tables on arbitrary bytes: a table either loads or fails with a LoadError; every level a loaded
// table lists can be looked up.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LoadContext.h"
#include "economy/LevelTable.h"
#include "io/Resources.h"

namespace {
template <class Table>
void Check(const crusher::Json& json) {
    crusher::LoadContext context("Data/Fuzz.json");
    std::unique_ptr<Table> table;
    try {
        table = Table::FromJson(json, context);
    } catch (const crusher::LoadError&) {
        return;
    }
    if (table->data.empty()) return;
    (void)table->LowestLevel();
    (void)table->HighestLevel();
    for (const auto& [level, value] : table->data) {
        if (table->DataAt(level) != value && value == value) __builtin_trap();
        try {
            (void)table->CostAt(level);
        } catch (const crusher::LevelNotFound&) {
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crusher::Json json;
    try {
        json = crusher::Resources::ParseJson(std::string(reinterpret_cast<const char*>(data), size),
                                             "Data/Fuzz.json");
    } catch (const crusher::LoadError&) {
        return 0;
    }
    Check<crusher::UpgradableFloatData>(json);
    Check<crusher::UpgradableIntData>(json);
    return 0;
}
