/*
 * Reads a file whole, or replaces it by writing a temporary file beside it and renaming that over
 * the target. File system failures come back as an empty result or false.
 */
#include "io/Files.h"

#include <fstream>
#include <system_error>

#include <unistd.h>

namespace crusher {

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Fewer bytes than announced, say because the file shrank since its size was taken, count as
    // failure.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

bool Files::WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = file;
    // Staying in the target's directory keeps the rename within one file system; the process id
    // keeps two processes off the same temporary.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out, so a full disk shows up before the old file is replaced.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace crusher
