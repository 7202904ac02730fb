/*
 * Turns the list of crusher levels into a JSON text in the preference store and back. Writing goes
 * from UpdateCrusherDatas through SaveCompany and ToJson; both loaders read the same key and hand
 * the text to FromJson, which builds a separate record. FromJson checks shape and integer range
 * only, so the test for known levels and the size cap belong to LoadPlayableCompany.
 */
#include "economy/CrusherCompany.h"

#include "core/Json.h"
#include "field/Crusher.h"
#include "frame/DamagedValues.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"

namespace crusher {

void CrusherCompany::UpdateCrusherDatas(const std::vector<Ref<Crusher>>& crushers) {
    crusherDatas.clear();
    for (const Ref<Crusher>& crusher : crushers) crusherDatas.push_back(crusher->GetCrusherLevel());
    SaveCompany();
}

void CrusherCompany::SaveCompany() const {
    Log::Info(std::to_string(crusherDatas.size()));
    PreferenceStore::SetString(kKey, ToJson());
}

// Lets CompanyParseError reach the caller and applies no level or size check. A stored empty list
// gives an empty roster, not the default.
CrusherCompany CrusherCompany::LoadCompany() const {
    const auto stored = PreferenceStore::GetString(kKey);
    return FromJson(stored ? *stored : std::string(kDefault));
}

CrusherCompany CrusherCompany::LoadPlayableCompany(int limit) const {
    const auto stored = PreferenceStore::GetString(kKey);
    if (!stored) return FromJson(kDefault);
    std::string problem;
    CrusherCompany company;
    try {
        company = FromJson(*stored);
    } catch (const CompanyParseError& error) {
        problem = error.what();
    }
    // After a failed parse the company is still empty, so this loop does nothing. Otherwise the
    // first unknown level sets the problem and later ones leave it.
    for (const CrusherLevel level : company.crusherDatas) {
        if (problem.empty() && (static_cast<int>(level) < 0 || level > LastIndex))
            problem = "the record holds the unknown crusher level " + std::to_string(static_cast<int>(level));
    }
    if (!problem.empty()) {
        DamagedValues::Keep(kKey, *stored, problem);
        return FromJson(kDefault);
    }
    // A negative limit means no cap. With a limit of 3, levels 2,1,0,0 become 2,1,0; the full text
    // is handed over before the cut.
    if (limit >= 0 && company.crusherDatas.size() > static_cast<std::size_t>(limit)) {
        DamagedValues::Keep(kKey, *stored,
                            "the record holds " + std::to_string(company.crusherDatas.size()) +
                                " crushers, more than the limit of " + std::to_string(limit) +
                                "; the first " + std::to_string(limit) + " are kept");
        company.crusherDatas.resize(static_cast<std::size_t>(limit));
    }
    return company;
}

std::string CrusherCompany::ToJson() const {
    Json levels = Json::array();
    for (CrusherLevel level : crusherDatas) levels.push_back(static_cast<int>(level));
    Json record = Json::object();
    record["crusherDatas"] = std::move(levels);
    return record.dump();
}

CrusherCompany CrusherCompany::FromJson(const std::string& text) {
    Json record;
    try {
        record = Json::parse(text);
    } catch (const Json::exception&) {
        // LoadPlayableCompany catches only CompanyParseError, so the library's exception must be
        // converted here.
        throw CompanyParseError("The stored " + std::string(kKey) + " is not valid JSON: " + text);
    }
    if (!record.is_object())
        throw CompanyParseError("The stored " + std::string(kKey) + " is not an object: " + text);
    CrusherCompany company;
    // A record without the member holds no levels.
    if (!record.contains("crusherDatas") || record["crusherDatas"].is_null()) return company;
    const Json& levels = record["crusherDatas"];
    if (!levels.is_array()) throw CompanyParseError("The stored crusherDatas is not a list: " + text);
    for (const Json& level : levels) {
        if (!level.is_number_integer())
            throw CompanyParseError("The stored crusherDatas holds a non-integer: " + text);
        // Reading into a wider type first lets 2147483648 be refused instead of being changed by
        // the narrowing cast.
        const auto value = level.get<long long>();
        if (value < INT32_MIN || value > INT32_MAX)
            throw CompanyParseError("A stored crusher level is out of range: " + text);
        // Levels that name no crusher level are kept as they are; the roster finds no template for them.
        company.crusherDatas.push_back(static_cast<CrusherLevel>(value));
    }
    return company;
}

}  // namespace crusher
