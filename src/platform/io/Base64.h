#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) through Nettle.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crusher {

class Base64 {
  public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // The decoded bytes, or nothing when `text` is not whole, well-padded Base64 (white space is skipped).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace crusher
