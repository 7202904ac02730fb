#include <gtest/gtest.h>

#include "ui/TextLabel.h"

namespace crusher {
namespace {

TEST(TextLabelTest, PlainTextDropsRichTextTagsOnly) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"$120", "$120"},
        {"<b>MAX</b>", "MAX"},
        {"<color=#FF0000AA>$5</color> left", "$5 left"},
        {"<size=40>Big</size><#00ff00>green", "Biggreen"},
        {"a < b > c", "a < b > c"},
        {"1 <2", "1 <2"},
        {"<unclosed", "<unclosed"},
        {"<>", "<>"},
        {"<color=<b>x</b>", "<color=x"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLabel::StripTags(c.text), c.plain) << c.text;

    TextLabel label;
    label.text("<b>MAX</b>");
    label.richText(false);
    EXPECT_EQ(label.plainText(), "<b>MAX</b>") << "shown as written without rich text";
}

}  // namespace
}  // namespace crusher
