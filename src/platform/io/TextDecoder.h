#pragma once
// Bytes to UTF-8 text. A leading byte-order mark selects the encoding (UTF-8, UTF-16 or UTF-32, either
// byte order) and is dropped; without one the bytes are UTF-8.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace crusher {

class TextDecoder {
  public:
    // The text as UTF-8, or nothing when the bytes are not valid in their encoding.
    static std::optional<std::string> Decode(std::span<const std::uint8_t> bytes);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace crusher
