/*
 * Runs language switching from the XML files through to the labels and pictures on screen. The
 * fixture points Resources at a folder of small language files and creates a Maintainer, whose log
 * line shows that a switch was announced. The first Language::Get loads a table; SwitchLanguage
 * replaces it, saves the code and refreshes the setter components. A damaged file is used up to
 * its fault but neither saved nor announced. The last two tests take the unescaping and the
 * shipped files by themselves.
 */
#include "frame/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "frame/FrameFixture.h"
#include "frame/LanguageSetterImage.h"
#include "frame/LanguageSetterText.h"
#include "frame/Maintainer.h"
#include "frame/StringExtensions.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "io/XmlPullReader.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

namespace crusher {
namespace {

// A resources folder of the test's own language files (and the real configuration asset).
class LanguageTest : public test::FrameTest {
  protected:
    // The files and the root come before the Maintainer, so anything loaded from its creation on
    // comes from the test's folder.
    LanguageTest() {
        root = profile.folder() / "resources";
        std::filesystem::create_directories(root / "Localization");
        std::filesystem::copy_file(std::filesystem::path(CRUSHER_SOURCE_RESOURCES) / "GlobalData.json",
                                   root / "GlobalData.json");
        // The hold entry is escaped twice and takes two decodings: the first turns &amp;amp; into
        // &amp; and the second turns that into a plain ampersand. The title is given twice to show
        // which entry wins.
        Write("Lang_en.xml", R"(<?xml version="1.0"?>
<language>
  <entry key="title">Hello</entry>
  <entry key="title">Hi</entry>
  <entry name="hold">  Tap &amp;amp; hold  </entry>
  <entry key="empty"/>
</language>)");
        Write("Lang_tr.xml", R"(<language><entry key="title">Merhaba</entry></language>)");
        Resources::SetRoot(root);
        scene.CreateObject("Maintainer").AddComponent<Maintainer>();
    }
    // The root set above outlives the test, so the real folder is put back for the tests that
    // follow.
    ~LanguageTest() override { Resources::SetRoot(CRUSHER_SOURCE_RESOURCES); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Localization" / name, std::ios::binary) << text;
    }
    // Builds the label while its object is inactive, so the text and the key are in place when
    // activation runs the setter's creation step.
    TextLabel& MakeLabel(const std::string& key, const std::string& authored = "authored") {
        SceneObject& object = scene.CreateObject("Label " + key);
        object.SetActive(false);
        object.AddComponent<TextLabel>().text(authored);
        object.AddComponent<LanguageSetterText>().key = key;
        object.SetActive(true);
        return *object.GetComponent<TextLabel>();
    }

    std::filesystem::path root;
};

TEST_F(LanguageTest, ReadsEntriesTrimmedAndUnescapedTheLaterOfTwoWinning) {
    device.language = "en";
    EXPECT_EQ(Language::Get("title"), "Hi");
    EXPECT_EQ(Language::Get("hold"), "Tap & hold") << "the first attribute is the key, whatever its name";
    EXPECT_EQ(Language::Get("empty"), "");
    EXPECT_EQ(Global::language(), "en") << "the first switch is saved too";
    EXPECT_TRUE(log.Contains("#Maintainer: Language Changed To: en"));
}

TEST_F(LanguageTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    EXPECT_EQ(Language::Get("missing"), "!!!missing!!!");
    EXPECT_EQ(Language::Get("missing"), "!!!missing!!!");
    int reports = 0;
    // A line that names the key adds 1 and any other error adds 0, so unrelated errors do not
    // disturb the count.
    for (const std::string& line : log.errors()) reports += line.find("\"missing\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(LanguageTest, CodesAreLowerCasedAndSaved) {
    Language::SwitchLanguage("TR");
    EXPECT_EQ(Language::currentLanguage(), "tr");
    EXPECT_EQ(Language::Get("title"), "Merhaba");
    EXPECT_EQ(Global::language(), "tr");
    // Closing the store and resetting Language stand for a restart. A fresh start gives English
    // here, so Merhaba can only come from the saved code.
    PreferenceStore::Close();
    Language::ResetForTests();
    EXPECT_EQ(Language::Get("title"), "Merhaba") << "the saved language comes back at the next start";
}

// One broken file: its text, the keys that must survive, and the line, counted from 1, that the
// error has to name.
struct Damaged {
    const char* name;
    const char* text;
    std::vector<const char*> kept;
    int line;
    // Lets GoogleTest print the case by name in place of the struct's raw bytes.
    friend void PrintTo(const Damaged& c, std::ostream* out) { *out << c.name; }
};

class DamagedLanguageFileTest : public LanguageTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedLanguageFileTest, KeepsTheEntriesBeforeTheFaultAndIsNeitherSavedNorAnnounced) {
    const Damaged& c = GetParam();
    Write("Lang_tr.xml", c.text);
    // Loading English first gives the fault a saved language to leave alone. The missing key is
    // logged as an error too, which is why the log is cleared before errors are counted.
    EXPECT_EQ(Language::Get("a"), "!!!a!!!") << "English first";
    log.Clear();
    Language::SwitchLanguage("tr");
    std::set<std::string> kept;
    for (const auto& [key, value] : Language::currentEntrySheets()) kept.insert(key);
    EXPECT_EQ(kept, std::set<std::string>(c.kept.begin(), c.kept.end()));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Localization/Lang_tr.xml: line " + std::to_string(c.line) + ":"),
              std::string::npos)
        << log.errors()[0];
    EXPECT_EQ(Global::language(), "en");
    EXPECT_FALSE(log.Contains("Language Changed To: tr"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedLanguageFileTest,
    ::testing::Values(Damaged{"UnclosedTagAfterEntries",
                              "<l>\n<entry k=\"a\">1</entry><entry k=\"b\">2</entry><entry "
                              "k=\"c\">3</entry>\n<entry k=\"d\">4</l>",
                              {"a", "b", "c"},
                              3},
                      Damaged{"BadCharacterRightAfterAnEntry",
                              "<l><entry k=\"a\">1</entry><entry k=\"b\">2</entry>&bogus;</l>",
                              {"a", "b"},
                              1},
                      Damaged{"ChildElementInAnEntry",
                              "<l>\n<entry k=\"a\">1</entry>\n<entry k=\"b\">x<i>y</i></entry>\n"
                              "<entry k=\"c\">3</entry></l>",
                              {"a"},
                              3},
                      Damaged{"NotXmlAtAll", "just text", {}, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike a damaged file, a missing one still counts as a switch: the code is saved although texts
// can show nothing but their marked keys.
TEST_F(LanguageTest, AMissingFileGivesKeysButIsStillSavedAndAnnounced) {
    Language::SwitchLanguage("de");
    EXPECT_EQ(Language::Get("title"), "!!!title!!!");
    EXPECT_EQ(Global::language(), "de");
    EXPECT_TRUE(log.Contains("#Maintainer: Language Changed To: de"));
    EXPECT_TRUE(log.Contains("Localization/Lang_de: no such language file"));
}

TEST_F(LanguageTest, SettersFollowSwitchesUnlessTheirKeyIsEmptyOrErased) {
    TextLabel& keyed = MakeLabel("title");
    TextLabel& unkeyed = MakeLabel("", "own");
    TextLabel& erased = MakeLabel("title");
    TextLabel& kept = MakeLabel("title");
    TextLabel& hidden = MakeLabel("title");
    // Hidden after its creation step has run, so the label already has its English text and the
    // switch must reach it while inactive.
    hidden.sceneObject().SetActive(false);
    EXPECT_EQ(keyed.text(), "Hi");
    // The second argument decides about the key. With true it is erased and later switches pass
    // the label by; with false it stays and the next switch overwrites x.
    erased.GetComponent<LanguageSetterText>()->SetText("x", true);
    kept.GetComponent<LanguageSetterText>()->SetText("x", false);

    Language::SwitchLanguage("tr");
    EXPECT_EQ(keyed.text(), "Merhaba");
    EXPECT_EQ(unkeyed.text(), "own");
    EXPECT_EQ(erased.text(), "x");
    EXPECT_EQ(kept.text(), "Merhaba");
    EXPECT_EQ(hidden.text(), "Merhaba") << "inactive labels are refreshed too";
}

TEST_F(LanguageTest, PicturesComeFromTheLanguagesFolderPivotedAtTheCorner) {
    std::filesystem::create_directories(root / "Localization/Assets/en");
    std::filesystem::copy_file(
        std::filesystem::path(CRUSHER_SOURCE_RESOURCES) / "Localization/Assets/en/Flag.png",
        root / "Localization/Assets/en/Flag.png");
    SceneObject& object = scene.CreateObject("Flag");
    // Inactive until the key is set, because activation alone must load the picture: no tick
    // follows before the sprite is checked.
    object.SetActive(false);
    Image& image = object.AddComponent<Image>();
    object.AddComponent<LanguageSetterImage>().key = "Flag";
    object.SetActive(true);
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->pivot(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(image.sprite()->rect().width, static_cast<float>(image.sprite()->texture()->width()));

    const SpriteRef english = image.sprite();
    Language::SwitchLanguage("tr");  // no Turkish picture: the image keeps what it shows
    EXPECT_EQ(image.sprite(), english);
    // Asks for the missing Turkish picture once more after the switch. The repeated request must
    // not add a second error line.
    object.GetComponent<LanguageSetterImage>()->Set();
    int reports = 0;
    for (const std::string& line : log.errors()) reports += line.find("Assets/tr/Flag") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(UnescapeXmlTest, DecodesOnceInOrder) {
    // The ampersand must not be decoded ahead of the rest: &amp;lt; would become &lt; and then,
    // wrongly, a bare less-than sign.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"&lt;b&gt;", "<b>"}, {"&amp;lt;", "&lt;"}, {"&quot;&apos;", "\"'"}, {"plain", "plain"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(StringExtensions::UnescapeXML(in), out) << in;
}

// The shipped files parse cleanly and hold the same keys, so no text shows a key in either language.
TEST(ShippedLanguagesTest, EnglishAndTurkishAreCompleteAndWellFormed) {
    std::set<std::string> keys[2];
    const char* codes[] = {"en", "tr"};
    for (int i = 0; i < 2; ++i) {
        const Ref<TextAsset> file = Resources::LoadText(std::string("Localization/Lang_") + codes[i]);
        ASSERT_TRUE(file) << codes[i];
        XmlPullReader reader(file->text(), codes[i]);
        while (reader.ReadToFollowing("entry")) {
            keys[i].insert(reader.FirstAttributeValue().value_or(""));
            ASSERT_TRUE(reader.ReadElementText()) << reader.fault();
        }
        // The loop ends when no further entry is found, so the empty fault is what tells a file
        // read to its end from a broken one.
        EXPECT_EQ(reader.fault(), "");
    }
    EXPECT_EQ(keys[0], keys[1]);
    // Two empty sets would be equal as well, so a minimum number of keys is asked for.
    EXPECT_GE(keys[0].size(), 10u);
}

}  // namespace
}  // namespace crusher
