/*
 * Presents a parsed JSON document as small nodes that point into it and share its ownership.
 * Moving through the document is lenient, as a missing field gives a null node and lookups can be
 * chained. Reading a value is strict and throws through Mismatch when the kind is wrong.
 */
#include "io/JsonNode.h"

#include <cmath>
#include <limits>

#include "core/FieldCodec.h"

namespace crusher {

namespace {
// Gives nodes without a document something to point at, so the methods can use node_ without a
// null check.
const Json& NullJson() {
    static const Json null;
    return null;
}
}  // namespace

JsonNode::JsonNode() : node_(&NullJson()) {}

// document_ must stay declared before node_, which is initialised from it.
JsonNode::JsonNode(Json document)
    : document_(std::make_shared<const Json>(std::move(document))), node_(document_.get()) {}

JsonNode JsonNode::Parse(std::string_view text) {
    try {
        return JsonNode(Json::parse(text));
    } catch (const Json::parse_error& error) {
        throw JsonFormatError("not valid JSON at byte " + std::to_string(error.byte));
    }
}

bool JsonNode::HasField(std::string_view key) const {
    return node_->is_object() && node_->contains(key);
}

JsonNode JsonNode::Field(std::string_view key) const {
    if (!node_->is_object()) return {};
    const auto it = node_->find(key);
    if (it == node_->end()) return {};
    return JsonNode(document_, &*it);
}

void JsonNode::Mismatch(const char* wanted) const {
    throw JsonFormatError(std::string("expected ") + wanted + ", found " + JsonKindName(*node_));
}

const std::string& JsonNode::StringValue() const {
    if (!node_->is_string()) Mismatch("a string");
    return node_->get_ref<const std::string&>();
}

double JsonNode::NumberValue() const {
    if (!node_->is_number()) Mismatch("a number");
    return node_->get<double>();
}

std::int64_t JsonNode::IntegerValue() const {
    if (node_->is_number_integer()) {
        // An unsigned value above the int64 range would turn negative, so it is capped:
        // 18446744073709551615 reads as 9223372036854775807.
        if (node_->is_number_unsigned() &&
            node_->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
            return std::numeric_limits<std::int64_t>::max();
        }
        return node_->get<std::int64_t>();
    }
    const double value = std::trunc(NumberValue());
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // Casting an out-of-range double is undefined. 2^63 itself does not fit but -2^63 does, hence
    // >= here and < below.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool JsonNode::BoolValue() const {
    if (!node_->is_boolean()) Mismatch("true or false");
    return node_->get<bool>();
}

std::string JsonNode::Text() const {
    return node_->dump();
}

}  // namespace crusher
