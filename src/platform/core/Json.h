#pragma once
// JSON as the engine reads and writes it: nlohmann's ordered_json, which keeps authored key order.

#include <nlohmann/json.hpp>

namespace crusher {
using Json = nlohmann::ordered_json;
}  // namespace crusher
