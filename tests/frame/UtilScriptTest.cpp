/*
 * Checks the UtilScript helpers: log lines, cached files, clock, colours, application requests,
 * delayed chains, textures and lenient JSON reading. Most tests run on the saved-state fixture,
 * whose temporary profile holds the cache folder and whose log capture lets them compare exact
 * lines. Chain tests add a scene, because delays advance only as its frames run. Texture tests go
 * from encoded PNG bytes through the cache to a sprite. The JSON tests need no profile and share
 * one parsed document.
 */
#include "frame/UtilScript.h"

#include <stb/stb_image_write.h>

#include "core/Application.h"
#include "core/Scene.h"
#include "frame/SavedStateFixture.h"
#include "io/Resources.h"
#include "support/TestScene.h"
#include "time/Time.h"

namespace crusher {
namespace {

namespace fs = std::filesystem;
using UtilScriptTest = test::SavedStateTest;

TEST_F(UtilScriptTest, WritesLogLinesInTheGameFormat) {
    UtilScript::Log("ManagerAds", "LoadInterstitial");
    UtilScript::Log("Tag", "text", Color::Red());
    UtilScript::Log("Tag", "text", Color(0, 1, 0, 1));
    UtilScript::Log("Tag", "text", Color(0.5f, 0.25f, 2.0f, 0.3f));  // 127.5 rounds to even, 2 clamps
    UtilScript::LogError("Maintainer", "failed");
    // In the last colour 0.25 * 255 = 63.75 rounds to 64, hex 40, and the alpha of 0.3 leaves no
    // trace. Uncoloured lines get one # and coloured ones three.
    EXPECT_EQ(log.infos(), (std::vector<std::string>{
                               "#ManagerAds: LoadInterstitial",
                               "<color=#FF0000>###Tag: text</color>",
                               "<color=#00FF00>###Tag: text</color>",
                               "<color=#8040FF>###Tag: text</color>",
                           }));
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"#Maintainer: failed"}));
}

TEST_F(UtilScriptTest, CacheFilesLiveInTheProfilesCachedDataFolder) {
    // The 0 and 255 bytes would expose a read that stops at a zero byte or treats the file as
    // text.
    const std::vector<std::uint8_t> bytes{1, 2, 3, 0, 255};
    EXPECT_EQ(UtilScript::CacheFolder(), profile.folder() / "CachedData");
    EXPECT_FALSE(UtilScript::CacheRead("avatar.png"));
    EXPECT_FALSE(UtilScript::IsCached("avatar.png"));

    UtilScript::CacheCreate("avatar.png", bytes);
    EXPECT_TRUE(UtilScript::IsCached("avatar.png"));
    EXPECT_EQ(UtilScript::CacheRead("avatar.png"), bytes);
    EXPECT_TRUE(fs::exists(profile.folder() / "CachedData" / "avatar.png"));
    // Shorter than the first content, so any bytes left over from it would make the comparison
    // fail.
    UtilScript::CacheCreate("avatar.png", std::vector<std::uint8_t>{9});
    EXPECT_EQ(UtilScript::CacheRead("avatar.png"), std::vector<std::uint8_t>{9}) << "replaced";

    UtilScript::CacheDelete("avatar.png");
    EXPECT_FALSE(UtilScript::IsCached("avatar.png"));
    UtilScript::CacheDelete("avatar.png");  // no file: no effect, no error
    fs::create_directory(UtilScript::CacheFolder() / "folder");
    UtilScript::CacheDelete("folder");
    EXPECT_TRUE(fs::is_directory(UtilScript::CacheFolder() / "folder")) << "only files are deleted";
    // Removed so that the count below sees only what the cache calls themselves left.
    fs::remove(UtilScript::CacheFolder() / "folder");
    EXPECT_EQ(std::distance(fs::directory_iterator(UtilScript::CacheFolder()), fs::directory_iterator()), 0)
        << "no temporary file is left behind";
}

TEST_F(UtilScriptTest, CacheNamesCannotBeEmptyOrReachOutsideTheFolder) {
    // The absolute name matters because joining a std::filesystem path with an absolute one
    // discards the left side, which would lead out of the folder.
    for (const char* name : {"", ".", "..", "../escape", "sub/file", "/tmp/crusher-escape"}) {
        UtilScript::CacheCreate(name, std::vector<std::uint8_t>{1});
        EXPECT_FALSE(UtilScript::IsCached(name)) << name;
        EXPECT_FALSE(UtilScript::CacheRead(name)) << name;
    }
    EXPECT_FALSE(fs::exists(profile.folder() / "escape"));
    EXPECT_FALSE(fs::exists("/tmp/crusher-escape"));
    // Asking for the folder's path does not create it; it appears only with an accepted write.
    EXPECT_FALSE(fs::exists(UtilScript::CacheFolder())) << "nothing was written at all";
}

TEST_F(UtilScriptTest, TimestampCountsWholeMillisecondsSinceTheEpoch) {
    // 1,500,999 microseconds are 1500.999 ms, so rounding instead of cutting off would give 1501.
    WallClock::Override([] { return WallClock::TimePoint(std::chrono::microseconds(1'500'999)); });
    EXPECT_EQ(UtilScript::Timestamp(), 1500);
}

TEST_F(UtilScriptTest, ColourHelpers) {
    // The alpha of 7 is dropped here, and the way back gives full opacity.
    EXPECT_EQ(UtilScript::ColorToHex({255, 128, 0, 7}), "FF8000");
    EXPECT_EQ(UtilScript::HexToColor("FF8000"), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // Only the first six characters are read, in either case.
    EXPECT_EQ(UtilScript::HexToColor("00ff00trailing"), Color::Green());
    // One case each for a leading #, an x among the six characters, too few characters and letters
    // beyond F.
    for (const char* bad : {"#FF8000", "0xFF80", "FF80", "GG0000"}) {
        EXPECT_THROW(UtilScript::HexToColor(bad), std::invalid_argument) << bad;
    }
    // Pure green and pure red have the same channel average, yet need opposite contrasts, so the
    // channels must be weighted differently.
    const std::pair<Color, Color> contrast[] = {{Color::White(), Color::Black()},
                                                {Color::Black(), Color::White()},
                                                {Color::Green(), Color::Black()},
                                                {Color::Red(), Color::White()}};
    for (const auto& [colour, expected] : contrast) EXPECT_EQ(UtilScript::ContrastColor(colour), expected);
}

TEST_F(UtilScriptTest, ApplicationControlGoesThroughThePlatform) {
    UtilScript::RestartGame();
    UtilScript::QuitGame();
    // The space and semicolon must arrive unchanged, as part of one address.
    UtilScript::OpenURL("https://example.com/a b;rm -rf");
    EXPECT_TRUE(Application::reloadRequested());
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/a b;rm -rf");
    // The requests are static state and would otherwise still be set for the next test.
    Application::ClearRequests();
}

TEST_F(UtilScriptTest, ClearRamDropsUnusedAssets) {
    const Ref<GlobalScriptableObject> configuration = Global::globalScriptableObject();
    // The exact comparison below should cover only what ClearRAM writes, not lines from loading
    // the asset.
    log.Clear();
    UtilScript::ClearRAM();
    EXPECT_EQ(
        log.infos(),
        (std::vector<std::string>{"#UtilScript: Clearing RAM. Collecting Garbage, unloading unused assets"}));
    // Holding a Ref does not keep the asset loaded; it turns empty when the asset is dropped.
    EXPECT_FALSE(configuration);
    EXPECT_TRUE(Global::globalScriptableObject()) << "loaded again on demand";
}

// ---- delayed chains ----

struct ChainTest : UtilScriptTest {
    Scene scene;
    struct Mark {
        double time;
        std::int64_t frame;
    };
    std::vector<Mark> marks;
    // The returned action notes the moment it runs and points to this fixture, so it must not run
    // after the test object is gone.
    std::function<void()> Marker() {
        return [this] { marks.push_back({Time::timeAsDouble(), Time::frameCount()}); };
    }
};

TEST_F(ChainTest, DelaysAddUpInScaledGameTime) {
    Time::timeScale(2.0f);
    // Each delay starts when the previous action has run, so the last one comes at least 3 s of
    // game time after the call.
    UtilScript::ChainMethod({{1.0f, Marker()}, {0.0f, Marker()}, {2.0f, Marker()}});
    EXPECT_TRUE(marks.empty()) << "returns at once";
    // 20 frames give 5 s of game time, enough for 3 s of delays plus the extra frame of the zero
    // wait. Both step sizes are exact in binary, so the time comparisons gather no rounding error.
    test::RunFrames(scene, 20, 0.125f);  // 0.25 s of game time per frame
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_DOUBLE_EQ(marks[0].time, 1.0);
    EXPECT_GT(marks[1].frame, marks[0].frame) << "a wait of 0 still resumes in a later frame";
    EXPECT_DOUBLE_EQ(marks[2].time - marks[1].time, 2.0);
}

TEST_F(ChainTest, AThrowingActionEndsTheChainAndIsLogged) {
    UtilScript::ChainMethod({{0.5f, [] { throw std::runtime_error("action failed"); }}, {0.5f, Marker()}});
    // 2.5 s pass, well beyond the 1.0 s at which the second action would have run.
    test::RunFrames(scene, 10, 0.25f);
    EXPECT_TRUE(marks.empty());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("action failed"), std::string::npos) << log.errors()[0];
}

// ---- textures and sprites ----

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgbaTopRowFirst) {
    std::vector<std::uint8_t> png;
    // The encoder hands its output to a callback, possibly in several pieces, so each piece is
    // appended. The lambda captures nothing because a C function pointer is needed; the vector
    // travels as the context argument. The last argument is the row length in bytes, 4 per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &png, width, height, 4, rgbaTopRowFirst.data(), width * 4);
    return png;
}

TEST_F(UtilScriptTest, DecodesImageBytesIntoTexturesAndWholeTextureSprites) {
    // Top row red, green; bottom row blue, white.
    const auto png = EncodePng(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    // The sprite getter takes a cache name, not bytes, so the picture has to be cached first.
    UtilScript::CacheCreate("picture.png", png);
    const SpriteRef sprite = UtilScript::GetSpriteFromTexture("picture.png");
    ASSERT_TRUE(sprite);
    const Texture& texture = *sprite->texture();
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    // PNG rows run from the top and texture rows from the bottom, so the blue pixel of the second
    // PNG row lands at (0, 0).
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 255, 255})) << "row 0 is the bottom one";
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{255, 255, 255, 128}));
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_GT(texture.revision(), 0u) << "marked for upload";
    EXPECT_EQ(sprite->rect(), (Sprite::Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(UtilScriptTest, BytesThatAreNoImageGiveNoTextureAndAnErrorLine) {
    EXPECT_FALSE(
        UtilScript::GetTextureFromByte(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'}));
    EXPECT_FALSE(UtilScript::GetSpriteFromTexture("never-cached.png"));
    // A valid PNG just one pixel too wide, so the size limit and not the decoder must refuse it.
    EXPECT_FALSE(UtilScript::GetTextureFromByte(
        EncodePng(Texture::kMaxSide + 1, 1, std::vector<std::uint8_t>((Texture::kMaxSide + 1) * 4, 0))));
    // One line for each failed call, in call order, which the indexes below rely on.
    ASSERT_EQ(log.errors().size(), 3u);
    EXPECT_NE(log.errors()[2].find("too large"), std::string::npos) << log.errors()[2];
    EXPECT_NE(log.errors()[0].find("#UtilScript: GetTextureFromByte: not a PNG or JPEG image"),
              std::string::npos)
        << log.errors()[0];
}

// Each pixel carries its own x and y as red and green, so swapped axes or a flipped row would show
// in the copied colour.
struct Checkerboard : PixelSource {
    int width() const override { return 3; }
    int height() const override { return 2; }
    Color32 ReadPixel(int x, int y) const override {
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    }
};

TEST_F(UtilScriptTest, RenderedPixelsCopyIntoATextureOfTheAskedSize) {
    // The 4 by 4 target is larger than the 3 by 2 source, so the copy must stop at the source's
    // edges.
    const TextureRef texture = UtilScript::ToTexture2D(Checkerboard{}, 4, 4);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->format(), Texture::Format::ARGB32);
    EXPECT_FALSE(texture->mipmaps());
    EXPECT_EQ(texture->GetPixel(2, 1), (Color32{2, 1, 7, 255}));
    EXPECT_EQ(texture->GetPixel(3, 3), Color32{}) << "outside the source stays as created";
}

// ---- tolerant JSON getters ----

const JsonNode& Data() {
    // Parsed once on first use. "big" exceeds the int range but fits 64 bits, and the "true" and
    // "True" strings differ only in case.
    static const JsonNode data = JsonNode::Parse(R"({
        "s": "text", "digits": "42", "n": 5, "neg": -3, "zero": 0, "f": 2.75, "negf": -2.75, "big": 5000000000,
        "t": true, "no": false, "True": "True", "true": "true", "null": null, "obj": {}, "arr": [1]
    })");
    return data;
}

TEST(UtilScriptJsonTest, StringsFallBackByTheCatcher) {
    // With the catcher on, a value that is not a string gives "". With it off, the value is read
    // as an int and written out: 5 gives "5", while 2.75 and true are no ints and give "0".
    // Missing and null give "" before any of this.
    const std::tuple<const char*, bool, std::string> cases[] = {
        {"missing", false, ""}, {"null", false, ""}, {"s", true, "text"}, {"n", true, ""},
        {"n", false, "5"},      {"f", false, "0"},   {"t", false, "0"},   {"digits", false, "42"},
    };
    for (const auto& [key, catcher, expected] : cases) {
        EXPECT_EQ(UtilScript::GetString(key, Data(), catcher), expected) << key << " catcher " << catcher;
    }
}

TEST(UtilScriptJsonTest, IntsParseTheJsonTextThenTheString) {
    // The JSON text of "digits" includes its quotes, so the first parse fails. The catcher then
    // settles for 0; without it the bare string is parsed and gives 42. Missing and null give 0
    // without an error.
    const std::tuple<const char*, bool, int> cases[] = {
        {"missing", false, 0}, {"null", false, 0},    {"n", false, 5}, {"neg", false, -3},
        {"digits", true, 0},   {"digits", false, 42}, {"f", true, 0},  {"big", true, 0},
    };
    for (const auto& [key, catcher, expected] : cases) {
        EXPECT_EQ(UtilScript::GetInt(key, Data(), catcher), expected) << key << " catcher " << catcher;
    }
    for (const char* key : {"f", "s", "big", "t", "obj"}) {
        EXPECT_THROW(UtilScript::GetInt(key, Data(), false), JsonFormatError)
            << "the second parse fails: " << key;
    }
    // True because 42 is not zero, which also shows that the string's content is parsed here.
    EXPECT_TRUE(UtilScript::GetIntAsBool("digits", Data()));
    EXPECT_FALSE(UtilScript::GetIntAsBool("zero", Data()));
    EXPECT_FALSE(UtilScript::GetIntAsBool("missing", Data()));
}

TEST(UtilScriptJsonTest, BoolsFloatsAndLongs) {
    // A string counts as true only if it is exactly "true"; numbers are false even when not zero.
    const std::pair<const char*, bool> bools[] = {{"t", true},       {"no", false}, {"true", true},
                                                  {"True", false},   {"n", false},  {"null", false},
                                                  {"missing", false}};
    for (const auto& [key, expected] : bools) EXPECT_EQ(UtilScript::GetBool(key, Data()), expected) << key;
    EXPECT_EQ(UtilScript::GetFloat("f", Data()), 2.75f);
    EXPECT_EQ(UtilScript::GetFloat("n", Data()), 5.0f);
    EXPECT_EQ(UtilScript::GetFloat("missing", Data()), 0.0f);
    EXPECT_THROW(UtilScript::GetFloat("s", Data()), JsonFormatError);
    EXPECT_EQ(UtilScript::GetLong("big", Data()), 5000000000);
    EXPECT_EQ(UtilScript::GetLong("f", Data()), 2);
    // Cut towards zero; rounding down would give -3.
    EXPECT_EQ(UtilScript::GetLong("negf", Data()), -2);
    EXPECT_EQ(UtilScript::GetLong("null", Data()), 0);
}

}  // namespace
}  // namespace crusher
