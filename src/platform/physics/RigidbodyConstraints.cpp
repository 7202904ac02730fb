/*
 * Reads a constraint value from JSON in one of three forms: an integer is checked against the
 * known bits, an array ORs together its named elements, and everything else goes to the
 * single-name lookup, which reports non-strings and unknown names.
 */
#include "physics/RigidbodyConstraints.h"

namespace crusher {

namespace {
RigidbodyConstraints FromName(const Json& json, LoadContext& context) {
    if (!json.is_string()) {
        context.Fail("expected one of " + EnumNameList<RigidbodyConstraints>() + ", found " +
                     JsonKindName(json));
    }
    const auto name = json.get<std::string>();
    const auto value = EnumFromName<RigidbodyConstraints>(name);
    if (!value) context.Fail("\"" + name + "\" is not one of " + EnumNameList<RigidbodyConstraints>());
    return *value;
}
}  // namespace

RigidbodyConstraints ParseRigidbodyConstraints(const Json& json, LoadContext& context) {
    if (json.is_number_integer()) {
        const long long value = ParseInteger(json, context);
        // FreezeAll is 126, so 6 passes as FreezePositionX | FreezePositionY, while 1 and 128
        // carry bits no flag uses.
        if (value < 0 || (value & ~static_cast<long long>(RigidbodyConstraints::FreezeAll)) != 0) {
            context.Fail("the number " + std::to_string(value) + " is not a combination of constraint flags");
        }
        return static_cast<RigidbodyConstraints>(value);
    }
    if (json.is_array()) {
        // An empty array yields None, and repeated names change nothing.
        RigidbodyConstraints combined = RigidbodyConstraints::None;
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = context.At(i);
            combined = combined | FromName(json[i], context);
        }
        return combined;
    }
    return FromName(json, context);
}

}  // namespace crusher
