#pragma once
// Services shared by the application frame: the log line format every manager uses, a small file cache
// in the profile folder, a Unix-time stamp, device checks, textures and sprites, colour helpers,
// application control, chains of delayed actions, and tolerant getters for fields of parsed JSON.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"
#include "frame/ChainableMethod.h"
#include "io/JsonNode.h"
#include "render/Sprite.h"
#include "render/Texture.h"

namespace crusher {

class UtilScript {
  public:
    static constexpr const char* logTag = "UtilScript";

    // ---- log lines ----
    // "#" + tag + ": " + text to the information log.
    static void Log(std::string_view tag, std::string_view text);
    // "<color=#RRGGBB>###" + tag + ": " + text + "</color>" to the information log (alpha ignored).
    static void Log(std::string_view tag, std::string_view text, const Color& col);
    // "#" + tag + ": " + text to the error log.
    static void LogError(std::string_view tag, std::string_view text);

    // ---- cache files under the profile folder's "CachedData"; none of these throws ----
    // A file name is one plain name: names with a path separator, "." or ".." are refused, so no name can
    // reach outside the folder.
    static std::filesystem::path CacheFolder();
    static void CacheCreate(std::string_view fileName, std::span<const std::uint8_t> data);
    static std::optional<std::vector<std::uint8_t>> CacheRead(std::string_view fileName);
    static bool IsCached(std::string_view fileName);
    static void CacheDelete(std::string_view fileName);

    // Whole milliseconds from 1970-01-01 00:00:00 UTC to now.
    static std::int64_t Timestamp();

    // ---- device ----
    // System memory at most 1256 MB; logs "Device Memory: " + the size.
    static bool IsLowMemoryDevice();
    // Global's screen width ÷ height below 0.47.
    static bool IsOverYPhone();
    // A diagonal above 6.5 inches with an aspect below 2:1. A screen of unknown density is no tablet.
    static bool IsTablet();
    static void SetQualityLevel(int i);
    // Drops every loaded asset nothing holds (the loader reads them again on demand).
    static void ClearRAM();

    // ---- textures and sprites ----
    // Decodes PNG or JPEG bytes; none (with an error line) when they are no such image.
    static TextureRef GetTextureFromByte(std::span<const std::uint8_t> data);
    // The whole texture, pivot at the centre.
    static SpriteRef GetSpriteFromTexture(const TextureRef& texture);
    // The same for the image in a cache file; none when it is missing or no image.
    static SpriteRef GetSpriteFromTexture(std::string_view fileName);
    // A width × height ARGB texture without mipmaps holding the pixels of `rTex` from (0, 0). Render
    // textures read back through PixelSource; making one the active target is the render layer's concern.
    static TextureRef ToTexture2D(const PixelSource& rTex, int width, int height);
    static SpriteRef GetSpriteFromRenderTexture(const PixelSource& rTex, int width, int height);

    // ---- colours ----
    // "FF8000" for (255, 128, 0); alpha ignored.
    static std::string ColorToHex(Color32 color);
    // Reads the first six characters as RRGGBB (no "#" or "0x"); throws std::invalid_argument otherwise.
    static Color HexToColor(std::string_view hex);
    // Black on light colours, white on dark ones.
    static Color ContrastColor(const Color& c);

    // ---- application control ----
    static void RestartGame();
    static void QuitGame();
    // Hands the link to the platform's URL handler; no shell is involved.
    static void OpenURL(std::string_view url);
    static void ClearEditorLog() {}

    // Runs the actions in order, each after its delay (seconds of scaled game time, counted from the
    // previous action), as an asynchronous routine of the current scene; returns at once. An action that
    // throws ends the chain, and the error is logged.
    static void ChainMethod(std::vector<ChainableMethod> actions);

    // ---- tolerant JSON getters; a field that is absent or null is "missing" ----
    // missing: ""; a string: its value; anything else: "" when `catcher`, else the text of GetInt(.., true).
    static std::string GetString(std::string_view key, const JsonNode& data, bool catcher);
    // missing: 0; the field's JSON text as a whole number; otherwise 0 when `catcher`, else the number in
    // GetString(.., true), throwing JsonFormatError when there is none.
    static int GetInt(std::string_view key, const JsonNode& data, bool catcher);
    static bool GetIntAsBool(std::string_view key, const JsonNode& data);
    // missing: false; a boolean: its value; a string: whether it is exactly "true"; anything else: false.
    static bool GetBool(std::string_view key, const JsonNode& data);
    // missing: 0; otherwise the field's number (JsonFormatError when it is none).
    static float GetFloat(std::string_view key, const JsonNode& data);
    static std::int64_t GetLong(std::string_view key, const JsonNode& data);
};

}  // namespace crusher
