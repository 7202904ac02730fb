#pragma once
// The saved form of the player's crusher roster: the levels of the owned crushers in roster order,
// stored as plain JSON under "crusherCompany" in the preference store, e.g. {"crusherDatas":[2,1,0,0]}.
// Without a stored text the roster is one Small crusher.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "field/CrusherLevel.h"

namespace crusher {

class Crusher;

// The stored roster text cannot be read.
class CompanyParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CrusherCompany {
  public:
    static constexpr const char* kKey = "crusherCompany";
    static constexpr const char* kDefault = R"({"crusherDatas":[0]})";

    std::vector<CrusherLevel> crusherDatas;

    // Replaces the list with the crushers' levels, in order, and saves.
    void UpdateCrusherDatas(const std::vector<Ref<Crusher>>& crushers);
    // Logs the number of entries and stores the record, replacing any earlier one.
    void SaveCompany() const;
    // A new record parsed from the stored text (or the default); this record is left as it is.
    // Throws CompanyParseError when the stored text is not a record.
    CrusherCompany LoadCompany() const;
    // The stored record as the start-up rebuilds the roster from it: a record that cannot be read or
    // holds a level that names no crusher is kept aside and reported, and the roster starts from the
    // default (one Small crusher, so the game stays playable); one of more than `limit` crushers keeps
    // its first `limit`, also kept aside and reported.
    CrusherCompany LoadPlayableCompany(int limit) const;

    // The stored form: compact JSON with the levels as integers.
    std::string ToJson() const;
    static CrusherCompany FromJson(const std::string& text);
};

}  // namespace crusher
