/*
 * Implements helpers that keep no state between calls; what lasts lives in the cache folder, the
 * device or the scene. The cache functions pass each file name through CacheFile before touching
 * the disk. The sprite functions build on one another, from cached bytes to texture to sprite.
 * GetString and GetInt fall back on each other, and the catcher flag is what ends that exchange.
 */
#include "frame/UtilScript.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "core/Application.h"
#include "device/Device.h"
#include "device/WallClock.h"
#include "frame/Global.h"
#include "frame/InvariantNumber.h"
#include "io/Files.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "time/TimedRoutine.h"

namespace crusher {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes exactly two digits from the low eight bits: 10 gives "0A".
void AppendHexByte(std::string& out, int value) {
    out += kHexDigits[(value >> 4) & 0xF];
    out += kHexDigits[value & 0xF];
}

// 0–1 to 0–255, rounded half to even, clamped.
int ToByte(float channel) {
    // 0.5 gives 127.5 and so 128. The clamp must come before the cast, because converting a float
    // outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::nearbyint(channel * 255.0f), 0.0f, 255.0f));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("HexToColor: '" + std::string(1, c) + "' is not a hexadecimal digit");
}

// The cache file of a plain name; nothing for names that could reach outside the folder.
std::optional<std::filesystem::path> CacheFile(std::string_view fileName) {
    // The explicit length 3 keeps the NUL character among those searched for; built from the bare
    // literal, the view would end before it.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    return UtilScript::CacheFolder() / std::filesystem::path(std::string(fileName));
}

// Takes the vector by value so that the actions live in the coroutine's own frame; a reference
// would dangle once ChainMethod has returned.
AsyncRoutine RunChain(std::vector<ChainableMethod> actions) {
    for (ChainableMethod& step : actions) {
        // Each wait begins after the previous action has returned: delays of 1 and 2 seconds run
        // the second action about 3 seconds after the start.
        co_await WaitForSeconds{step.delay};
        step.action();
    }
}

}  // namespace

// ---- log lines ----

void UtilScript::Log(std::string_view tag, std::string_view text) {
    std::string line = "#";
    line.append(tag).append(": ").append(text);
    // Qualified, because a plain Log in here names the member functions.
    crusher::Log::Info(line);
}

void UtilScript::Log(std::string_view tag, std::string_view text, const Color& col) {
    // The colour (1, 0.5, 0) opens the line with "<color=#FF8000>".
    std::string line = "<color=#";
    AppendHexByte(line, ToByte(col.r));
    AppendHexByte(line, ToByte(col.g));
    AppendHexByte(line, ToByte(col.b));
    line.append(">###").append(tag).append(": ").append(text).append("</color>");
    crusher::Log::Info(line);
}

void UtilScript::LogError(std::string_view tag, std::string_view text) {
    std::string line = "#";
    line.append(tag).append(": ").append(text);
    crusher::Log::Error(line);
}

// ---- cache files ----

std::filesystem::path UtilScript::CacheFolder() {
    return Application::persistentDataPath() / "CachedData";
}

void UtilScript::CacheCreate(std::string_view fileName, std::span<const std::uint8_t> data) {
    const auto file = CacheFile(fileName);
    if (!file) return;
    std::error_code error;
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error. When the folder cannot be made the data is dropped without a message.
    std::filesystem::create_directories(CacheFolder(), error);
    if (!error) Files::WriteAllBytes(*file, data);
}

std::optional<std::vector<std::uint8_t>> UtilScript::CacheRead(std::string_view fileName) {
    const auto file = CacheFile(fileName);
    if (!file) return std::nullopt;
    return Files::ReadAllBytes(*file);
}

bool UtilScript::IsCached(std::string_view fileName) {
    const auto file = CacheFile(fileName);
    std::error_code error;
    // The error code keeps the check from throwing; a refused name, a missing file and a folder of
    // that name all give false.
    return file && std::filesystem::is_regular_file(*file, error);
}

void UtilScript::CacheDelete(std::string_view fileName) {
    if (const auto file = CacheFile(fileName)) {
        // Only a cached file: remove() would also take an empty folder of that name.
        std::error_code error;
        if (std::filesystem::is_regular_file(*file, error)) std::filesystem::remove(*file, error);
    }
}

std::int64_t UtilScript::Timestamp() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::UtcNow().time_since_epoch())
        .count();
}

// ---- device ----

bool UtilScript::IsLowMemoryDevice() {
    const int memory = Device::Current().systemMemoryMB();
    Log(logTag, "Device Memory: " + InvariantNumber::Format(memory));
    return memory <= Global::overYMaxMemoryLimit;
}

bool UtilScript::IsOverYPhone() {
    // Both sides are converted before dividing, since integer division would give 0 for every
    // portrait screen. 1080 by 2400 gives 0.45 and counts as tall; 1080 by 1920 gives 0.5625 and
    // does not.
    return static_cast<float>(Global::screenWidth()) / static_cast<float>(Global::screenHeight()) <
           Global::overYResolutionIncreaseRatio();
}

bool UtilScript::IsTablet() {
    // The dpi describes the physical screen, so it is measured against the pixels the device has, not
    // a lowered resolution (which would shrink a tablet to a phone).
    const int width = Global::nativeScreenWidth(), height = Global::nativeScreenHeight();
    const float dpi = Device::Current().dpi();
    // Without a density or a size there is no diagonal to judge by.
    if (!(dpi > 0.0f) || width <= 0 || height <= 0) return false;
    // For example, 1536 by 2048 pixels at 264 dpi are about 5.8 by 7.8 inches, a diagonal of about
    // 9.7.
    const float inchesWide = static_cast<float>(width) / dpi, inchesHigh = static_cast<float>(height) / dpi;
    const float diagonal = std::sqrt(inchesWide * inchesWide + inchesHigh * inchesHigh);
    if (!(diagonal > 6.5f)) return false;
    // Integer division loses nothing here, as the quotient is below 2 exactly when the longer side
    // is less than twice the shorter: 2048 / 1536 gives 1 and passes, 2400 / 1080 gives 2 and
    // fails.
    return std::max(width, height) / std::min(width, height) < 2;
}

void UtilScript::SetQualityLevel(int i) {
    Device& device = Device::Current();
    // Logged before the change, so that the line shows the old level beside the new one.
    Log(logTag, "Current Quality Level: " + InvariantNumber::Format(device.qualityLevel()) +
                    ", Setting to: " + InvariantNumber::Format(i));
    device.qualityLevel(i);
}

void UtilScript::ClearRAM() {
    Log(logTag, "Clearing RAM. Collecting Garbage, unloading unused assets");
    Resources::UnloadUnusedAssets();
}

// ---- textures and sprites ----

TextureRef UtilScript::GetTextureFromByte(std::span<const std::uint8_t> data) {
    auto texture = std::make_shared<Texture>(1, 1);
    std::string problem;
    if (!texture->LoadImage(data, &problem)) {
        LogError(logTag, "GetTextureFromByte: " + problem);
        return nullptr;
    }
    texture->Apply();
    return texture;
}

SpriteRef UtilScript::GetSpriteFromTexture(const TextureRef& texture) {
    return Sprite::Whole(texture);
}

SpriteRef UtilScript::GetSpriteFromTexture(std::string_view fileName) {
    // Each call reads and decodes the file again, so a caller that needs the sprite often should
    // hold on to it.
    const auto bytes = CacheRead(fileName);
    if (!bytes) {
        LogError(logTag, "GetSpriteFromTexture: no cache file \"" + std::string(fileName) + "\"");
        return nullptr;
    }
    return GetSpriteFromTexture(GetTextureFromByte(*bytes));
}

TextureRef UtilScript::ToTexture2D(const PixelSource& rTex, int width, int height) {
    auto texture = std::make_shared<Texture>(width, height, Texture::Format::ARGB32, false);
    // The rectangle asked for is the whole of rTex, whatever width and height say; for an exact
    // copy, pass the source's own size.
    texture->ReadPixels(rTex, 0, 0, rTex.width(), rTex.height(), 0, 0);
    texture->Apply();
    return texture;
}

SpriteRef UtilScript::GetSpriteFromRenderTexture(const PixelSource& rTex, int width, int height) {
    return GetSpriteFromTexture(ToTexture2D(rTex, width, height));
}

// ---- colours ----

std::string UtilScript::ColorToHex(Color32 color) {
    std::string hex;
    AppendHexByte(hex, color.r);
    AppendHexByte(hex, color.g);
    AppendHexByte(hex, color.b);
    return hex;
}

Color UtilScript::HexToColor(std::string_view hex) {
    if (hex.size() < 6)
        throw std::invalid_argument("HexToColor: \"" + std::string(hex) + "\" has fewer than six digits");
    // Reads two digits from `at`: in "FF8000", channel(2) takes "80", which is 8 * 16 + 0 = 128,
    // or about 0.502. HexValue throws on any other character.
    const auto channel = [hex](std::size_t at) {
        return static_cast<float>(HexValue(hex[at]) * 16 + HexValue(hex[at + 1])) / 255.0f;
    };
    // The result is opaque whatever follows the sixth character, so an alpha pair at the end is
    // ignored.
    return Color(channel(0), channel(2), channel(4), 1.0f);
}

Color UtilScript::ContrastColor(const Color& c) {
    // The Rec. 709 luminance weights, applied to the channels as they stand. Pure green gives
    // 0.7152 and gets black, pure red gives 0.2126 and gets white; exactly 0.5 gets white.
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return luminance > 0.5f ? Color::Black() : Color::White();
}

// ---- application control ----

void UtilScript::RestartGame() {
    Application::ReloadActiveScene();
}
void UtilScript::QuitGame() {
    Application::Quit();
}
void UtilScript::OpenURL(std::string_view url) {
    Application::OpenURL(url);
}

void UtilScript::ChainMethod(std::vector<ChainableMethod> actions) {
    // The routine is not handed back, so the caller has no means of stopping a chain once it has
    // started. Whatever the actions refer to must outlive their delays.
    RunChain(std::move(actions));
}

// ---- tolerant JSON getters ----

std::string UtilScript::GetString(std::string_view key, const JsonNode& data, bool catcher) {
    const JsonNode field = data.Field(key);
    if (field.IsNull()) return "";
    if (field.IsString()) return field.StringValue();
    // Passing true makes GetInt return 0 instead of calling back here, so the two cannot recurse
    // without end. A field holding 7 gives "7", and a boolean gives "0".
    return catcher ? "" : InvariantNumber::Format(GetInt(key, data, true));
}

int UtilScript::GetInt(std::string_view key, const JsonNode& data, bool catcher) {
    const JsonNode field = data.Field(key);
    if (field.IsNull()) return 0;
    // Text() is the field's JSON text, so a quoted "12" still carries its quotes and fails this
    // first attempt.
    if (const auto value = InvariantNumber::ParseInt(field.Text())) return *value;
    if (catcher) return 0;
    // GetString strips the quotes, so "12" becomes 12 here. With `catcher` set this step is not
    // reached, and the same field gives 0.
    if (const auto value = InvariantNumber::ParseInt(GetString(key, data, true))) return *value;
    throw JsonFormatError("the field \"" + std::string(key) + "\" holds no whole number");
}

bool UtilScript::GetIntAsBool(std::string_view key, const JsonNode& data) {
    // The catcher is off, so a field that is present but holds no number throws rather than
    // reading as false. Any number other than 0 is true, negative ones included.
    return !data.Field(key).IsNull() && GetInt(key, data, false) != 0;
}

bool UtilScript::GetBool(std::string_view key, const JsonNode& data) {
    const JsonNode field = data.Field(key);
    if (field.IsBool()) return field.BoolValue();
    if (field.IsString()) return field.StringValue() == "true";
    // Numbers end here, so a field holding 1 is false; GetIntAsBool is the getter for flags
    // written as 0 and 1.
    return false;
}

float UtilScript::GetFloat(std::string_view key, const JsonNode& data) {
    const JsonNode field = data.Field(key);
    // The cast to float keeps about seven significant digits. Unlike GetInt, this getter makes no
    // second attempt through GetString.
    return field.IsNull() ? 0.0f : static_cast<float>(field.NumberValue());
}

std::int64_t UtilScript::GetLong(std::string_view key, const JsonNode& data) {
    const JsonNode field = data.Field(key);
    // A result of 0 can mean a missing field as well as a stored 0; a caller that must tell them
    // apart has to look at the field itself.
    return field.IsNull() ? 0 : field.IntegerValue();
}

}  // namespace crusher
