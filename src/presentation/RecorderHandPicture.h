#pragma once
// The hand cursor RecorderHand shows by default: a 48 × 64 pointing hand, as a PNG file in Base64.

#include <string_view>

namespace crusher {

inline constexpr std::string_view kRecorderHandPicture =
    "iVBORw0KGgoAAAANSUhEUgAAADAAAABACAYAAABcIPRGAAAAxElEQVR42u3a0Q2AIAxFUSZh/4mcwh3018QgltjyKpeknybvWIwg"
    "lsK4j1rrkTJ0q9KEP/btVikQrfBXBIAZ0yfFNOqFl+8CAAAAAAAAsCyghQrFWgFP+4Yp+wkL4M3CL3whaA00UgAUAG6ICIBrFwAA"
    "ACAO6F0oC7CsVeQAkcHcAErhTQDFu79WB37xDCh2AQAApTdxCoBaZwAAAAAAAAAAAAAAAADgE0A04vMzshmAlGcCroDIz+oupzMj"
    "/zyMVvnzOAGpnCkd01LVzQAAAABJRU5ErkJggg==";

}  // namespace crusher
