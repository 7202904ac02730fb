#pragma once
// A node of a parsed JSON document, answering the queries tolerant readers need: has-field, field,
// is-null/bool/string/number, the string, number and boolean values, and the node's JSON text. A node keeps
// its document alive, so nodes can be copied and kept freely.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace crusher {

// A value read as a kind it is not (a number as a string, a text as a number).
class JsonFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonNode {
  public:
    // A null node.
    JsonNode();
    explicit JsonNode(Json document);
    // Throws JsonFormatError naming the position when `text` is not JSON.
    static JsonNode Parse(std::string_view text);

    bool HasField(std::string_view key) const;
    // The field's node; a null node when this is no object or has no such field.
    JsonNode Field(std::string_view key) const;

    bool IsNull() const { return node_->is_null(); }
    bool IsBool() const { return node_->is_boolean(); }
    bool IsString() const { return node_->is_string(); }
    bool IsNumber() const { return node_->is_number(); }
    bool IsObject() const { return node_->is_object(); }

    // Each throws JsonFormatError when the node is of another kind.
    const std::string& StringValue() const;
    double NumberValue() const;
    // An integer exactly; a number with a fraction truncated towards zero (saturating at the int64 range).
    std::int64_t IntegerValue() const;
    bool BoolValue() const;

    // The node written as compact JSON: 5, "text" (with its quotes), true, null, {...}.
    std::string Text() const;

  private:
    JsonNode(std::shared_ptr<const Json> document, const Json* node)
        : document_(std::move(document)), node_(node) {}
    [[noreturn]] void Mismatch(const char* wanted) const;

    std::shared_ptr<const Json> document_;
    const Json* node_;
};

}  // namespace crusher
