/*
 * Checks how SecuredPrefs turns typed values into text, encrypts key and text, and keeps both in
 * PreferenceStore. Values go in through the typed setters and are read back decrypted, as stored
 * text, or straight from the store, so a round trip cannot hide a wrong stored form. Where a case
 * needs unencrypted content, it writes to the store directly under the fixture's StoredKey. The
 * secure switch and the resource root are shared by the whole process, so a test that changes one
 * sets it back.
 */
#include "frame/SavedStateFixture.h"

#include "frame/InvariantNumber.h"
#include "io/Base64.h"
#include "io/Resources.h"

namespace crusher {
namespace {

using SecuredPrefsTest = test::SavedStateTest;

TEST_F(SecuredPrefsTest, TextsRoundTripAndTheStoreHoldsNothingReadable) {
    // The last literal is split because a hex escape takes every hex digit that follows: unsplit,
    // the "e" would join \xA7.
    const std::string texts[] = {"", "en", "a longer text of ASCII, 37 bytes long",
                                 "T\xC3\xBCrk\xC3\xA7"
                                 "e \xE2\x82\xBA \xF0\x9F\x98\x80"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::string key = "key" + std::to_string(i);
        SecuredPrefs::SetString(key, texts[i]);
        EXPECT_EQ(SecuredPrefs::GetString(key), texts[i]);
    }
    // With "" among the texts, even an empty text must be stored as something non-empty.
    for (const auto& entry : PreferenceStore::Entries()) {
        EXPECT_FALSE(entry.key.starts_with("key")) << entry.key;
        EXPECT_EQ(std::find(std::begin(texts), std::end(texts), std::get<std::string>(entry.value)),
                  std::end(texts));
    }
}

TEST_F(SecuredPrefsTest, StoredFormIsSaltThenWholeBlocksOfADeterministicLength) {
    // The 15 salt bytes are followed by 8-byte blocks, and padding adds at least one byte. So 7
    // bytes fill one block (15 + 8 = 23 bytes, 32 Base64 characters), while 8 bytes already need
    // two (31 bytes, 44 characters). "\xC3\xBC" is one letter but counts as 2 bytes.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 32},
        {"1234567", 32},
        {"12345678", 44},
        {"123456789012345", 44},
        {"1234567890123456", 52},
        {"\xC3\xBC", 32},
    };
    for (const auto& [plain, length] : cases) {
        SecuredPrefs::SetString("k", plain);
        const std::string stored = SecuredPrefs::GetRowString("k");
        EXPECT_EQ(stored.size(), length) << plain;
        const auto bytes = Base64::Decode(stored).value();
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 15), SecuredPrefs::strSalt);
        EXPECT_EQ((bytes.size() - 15) % 8, 0u);
        SecuredPrefs::SetString("k", plain);
        EXPECT_EQ(SecuredPrefs::GetRowString("k"), stored) << "the same text always gives the same form";
    }
    // Looking up a key means encrypting it again, so this works only while equal keys encrypt
    // equally.
    EXPECT_EQ(PreferenceStore::Entries().size(), 1u) << "the encrypted key is found again, not duplicated";
}

TEST_F(SecuredPrefsTest, TextsStoredPlainReadBackAsThemselves) {
    // "1234" is the hard case: it is valid Base64, but decodes to 3 bytes, fewer than the salt
    // alone.
    for (const char* plain : {"0", "-5", "abc", "1234"}) {
        PreferenceStore::SetString(StoredKey("k"), plain);
        EXPECT_EQ(SecuredPrefs::GetString("k"), plain);
    }
    PreferenceStore::SetString(StoredKey("money"), "-5");
    EXPECT_EQ(SecuredPrefs::GetInt("money"), -5) << "a plain number still parses";
}

TEST_F(SecuredPrefsTest, TypedValuesRoundTripAndUnparsableOnesGiveTheDefault) {
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no
    // direct literal.
    SecuredPrefs::SetInt("i", -2147483647 - 1);
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would give
    // ...992.
    SecuredPrefs::SetLong("l", 9007199254740993);
    SecuredPrefs::SetFloat("f", 0.1f);
    SecuredPrefs::SetBool("b", true);
    EXPECT_EQ(SecuredPrefs::GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(SecuredPrefs::GetLong("l"), 9007199254740993);
    EXPECT_EQ(SecuredPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(SecuredPrefs::GetString("f"), "0.1");
    EXPECT_EQ(SecuredPrefs::GetString("b"), "True");
    EXPECT_TRUE(SecuredPrefs::GetBool("b", false));

    // Parsing ignores case and surrounding spaces. The default passed below is true, so false can
    // only come from the text.
    SecuredPrefs::SetString("b", "  fALSE ");
    EXPECT_FALSE(SecuredPrefs::GetBool("b", true));
    SecuredPrefs::SetString("x", "12a");
    EXPECT_EQ(SecuredPrefs::GetInt("x", 7, false), 7);
    EXPECT_EQ(SecuredPrefs::GetFloat("x", 2.5f, true), 2.5f);
    EXPECT_TRUE(SecuredPrefs::GetBool("x", true));
}

TEST_F(SecuredPrefsTest, AnEmptyStoreGivesDefaults) {
    EXPECT_EQ(SecuredPrefs::GetInt("money", 7, false), 7);
    EXPECT_EQ(SecuredPrefs::GetString("money"), "");
    EXPECT_EQ(SecuredPrefs::GetString("lang", "tr"), "tr");
    // The stored form of a default does not depend on the key asked for.
    EXPECT_EQ(SecuredPrefs::GetRowString("lang", "tr"), SecuredPrefs::GetRowString("other", "tr"));
    EXPECT_FALSE(SecuredPrefs::HasKey("money"));
}

TEST_F(SecuredPrefsTest, WithoutSecuringKeysAndValuesAreStoredAsGiven) {
    SecuredPrefs::useSecure(false);
    SecuredPrefs::SetInt("level", 3);
    EXPECT_EQ(PreferenceStore::GetString("level"), "3");
    SecuredPrefs::useSecure(true);
    // The lookup uses the encrypted form of "level", which was never written.
    EXPECT_FALSE(SecuredPrefs::HasKey("level")) << "keys are not translated back";
}

TEST_F(SecuredPrefsTest, DeleteAllTakesThePlainKeysToo) {
    SecuredPrefs::SetInt("money", 10);
    PreferenceStore::SetString("crusherCompany", R"({"crusherDatas":[0]})");
    SecuredPrefs::DeleteKey("money");
    EXPECT_FALSE(SecuredPrefs::HasKey("money"));
    // Written again so that DeleteAll meets a secured key as well as the plain one.
    SecuredPrefs::SetInt("money", 10);
    SecuredPrefs::DeleteAll();
    EXPECT_EQ(SecuredPrefs::GetInt("money"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("crusherCompany"));
}

TEST_F(SecuredPrefsTest, WithoutTheConfigurationAssetNothingIsReadOrWritten) {
    SecuredPrefs::SetInt("money", 10);
    const auto root = Resources::Root();
    Resources::SetRoot(profile.folder());  // holds no GlobalData
    // Dropping the loaded asset forces a reload from the new root; otherwise the password would
    // still be at hand and the write would succeed.
    Global::globalScriptableObject(nullptr);
    try {
        SecuredPrefs::SetInt("money", 99);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("GlobalData.json"), std::string::npos) << error.what();
    }
    // The root must be back before the read, which loads the asset again to get the password.
    Resources::SetRoot(root);
    EXPECT_EQ(SecuredPrefs::GetInt("money"), 10) << "the saved value is untouched";
}

}  // namespace
}  // namespace crusher
