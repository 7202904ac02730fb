#pragma once
// Writes a captured picture (bottom row first, as the renderer reads it back) as a PNG file.

#include <filesystem>
#include <string>

#include "render/Texture.h"

namespace crusher {

// False, with the reason in `problem`, when the file cannot be written.
bool WritePng(const Texture& picture, const std::filesystem::path& file, std::string& problem);

}  // namespace crusher
