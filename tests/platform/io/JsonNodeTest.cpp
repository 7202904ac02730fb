/*
 * Checks how JsonNode looks up fields, keeps the parsed document alive and reports mismatched
 * kinds or bad syntax as JsonFormatError.
 */
#include "io/JsonNode.h"

#include <gtest/gtest.h>

namespace crusher {
namespace {

TEST(JsonNodeTest, AFieldKeepsItsDocumentAlive) {
    // The node returned by Parse is a temporary that dies here, so inner has to share ownership of
    // the document.
    const JsonNode inner = JsonNode::Parse(R"({"outer": {"n": 7, "s": "x"}})").Field("outer");
    EXPECT_EQ(inner.Field("n").IntegerValue(), 7);
    EXPECT_EQ(inner.Field("s").Text(), R"("x")");
    EXPECT_TRUE(inner.Field("absent").IsNull());
    EXPECT_TRUE(inner.Field("n").Field("deeper").IsNull()) << "a number has no fields";
}

TEST(JsonNodeTest, ReadingAValueAsAnotherKindIsAFormatError) {
    const JsonNode data = JsonNode::Parse(R"({"n": 1, "s": "1"})");
    EXPECT_THROW((void)data.Field("n").StringValue(), JsonFormatError);
    EXPECT_THROW((void)data.Field("s").NumberValue(), JsonFormatError);
    EXPECT_THROW(JsonNode::Parse("{unquoted: 1}"), JsonFormatError);
}

}  // namespace
}  // namespace crusher
