/*
 * Checks how a label turns rich text into plain text, and that a size fitter follows the label's
 * text. The first test needs no scene, since tags are stripped by a static function and by a label
 * standing alone. The second runs a frame after each change of text, because that is when the
 * fitter resizes the rectangle.
 */
#include <gtest/gtest.h>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "support/TestScene.h"
#include "ui/Canvas.h"
#include "ui/ContentSizeFitter.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

TEST(TextLabelTest, PlainTextDropsRichTextTagsOnly) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // Text between angle brackets goes only if it forms a tag, so comparisons and unclosed
    // brackets stay. In the last row the inner b tags go and the broken colour tag remains.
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

TEST(TextLabelTest, AFitterSizesItsLabelToTheTextAsTheTextChanges) {
    RegisterPlatformTypes();
    Scene scene;
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    SceneObject& badge = scene.CreateObject("Price", &canvas.transform());
    UIRect& rect = badge.AddComponent<UIRect>();
    // Smaller than the text in both directions, so the size checks below cannot pass unless the
    // fitter has worked.
    rect.sizeDelta({10, 10});
    TextLabel& label = badge.AddComponent<TextLabel>();
    label.fontSize(50);
    label.text("$5");
    ContentSizeFitter& fitter = badge.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit(FitMode::PreferredSize);
    fitter.verticalFit(FitMode::PreferredSize);
    test::RunFrames(scene, 1);
    const Vector2 small = rect.rect().size();
    EXPECT_GT(small.x, 40.0f);
    EXPECT_GT(small.y, 50.0f) << "a line is taller than the size, for ascenders and descenders";
    EXPECT_LT(small.y, 65.0f);

    label.text("$12345");
    test::RunFrames(scene, 1);
    // Six characters against two would be about three times the width; 2.5 leaves room for glyphs
    // of different widths.
    EXPECT_GT(rect.rect().width, small.x * 2.5f) << "five digits against one";
    EXPECT_FLOAT_EQ(rect.rect().height, small.y) << "still one line";
    EXPECT_FLOAT_EQ(rect.rect().width, label.preferredSize().x);
}

}  // namespace
}  // namespace crusher
