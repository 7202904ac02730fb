/*
 * Converts bytes to Base64 text and back in one pass, sizing each buffer up front for Nettle to
 * fill.
 */
#include "io/Base64.h"

#include <nettle/base64.h>

namespace crusher {

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::size_t length = bytes.size();
    if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data())) return std::nullopt;
    // The update accepts text that stops mid-group; only this call notices the missing padding.
    if (!base64_decode_final(&context)) return std::nullopt;
    // The buffer was sized for the upper bound: "TQ==" reserves 3 bytes but yields 1.
    bytes.resize(length);
    return bytes;
}

}  // namespace crusher
