#pragma once
// Dictionary lookups of the field's authored tables, failing with a message that names the table and
// the missing level instead of a bare "map::at".

#include <map>
#include <stdexcept>
#include <string>

#include "core/EnumTraits.h"
#include "field/CrusherLevel.h"

namespace crusher {

class MissingEntry : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

template <class V>
const V& LookUp(const std::map<CrusherLevel, V>& table, CrusherLevel level, const char* tableName) {
    auto it = table.find(level);
    if (it == table.end()) {
        throw MissingEntry(std::string(tableName) + " has no entry for the crusher level " + EnumName(level));
    }
    return it->second;
}

}  // namespace crusher
