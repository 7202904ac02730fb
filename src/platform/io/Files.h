#pragma once
// Whole-file reads and writes that report failure instead of throwing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace crusher {

class Files {
  public:
    // The file's bytes, or nothing when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& file);
    // Replaces the file with `bytes` all at once: a crash mid-write leaves the old file or the new one,
    // never a part. False when it could not be written.
    static bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
};

}  // namespace crusher
