// The saved roster record on arbitrary bytes: it reads as a record or fails with CompanyParseError, and a
// record read back from its own stored form is the same record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "economy/CrusherCompany.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using crusher::CrusherCompany;
    CrusherCompany record;
    try {
        record = CrusherCompany::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const crusher::CompanyParseError&) {
        return 0;
    }
    if (CrusherCompany::FromJson(record.ToJson()).crusherDatas != record.crusherDatas) __builtin_trap();
    return 0;
}
