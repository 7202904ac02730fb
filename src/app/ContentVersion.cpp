/*
 * Hashes a folder's relative file names and contents into one short text. The files are listed and
 * sorted first, then fed in that order through a single running hash, so equal folders give equal
 * texts wherever they lie.
 */
#include "app/ContentVersion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace crusher {

namespace {
constexpr std::uint64_t kOffset = 1469598103934665603ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// The hash carries over between calls, so the size of the chunks does not affect the result. The
// unsigned cast keeps bytes from 128 up from being sign-extended over the upper bits; the
// multiplication wraps modulo 2^64.
void Mix(std::uint64_t& hash, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= kPrime;
    }
}

// Tests every part of the path, so ".git/config" is hidden as well as "Scenes/.swp". The path is
// relative, so a dot folder above the resources does not hide them all.
bool Hidden(const std::filesystem::path& relative) {
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (!name.empty() && name[0] == '.') return true;
    }
    return false;
}
}  // namespace

std::string ContentVersion(const std::filesystem::path& resources) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(resources, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const auto relative = it->path().lexically_relative(resources);
        if (!Hidden(relative)) files.push_back(relative);
    }
    // A walk cut short would otherwise give a plausible fingerprint of only some of the files.
    if (error || files.empty()) return {};
    // Directory order differs between file systems; the fingerprint must not.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kOffset;
    std::array<char, 1 << 16> buffer{};
    for (const auto& relative : files) {
        const std::string name = relative.generic_string();
        // The extra byte is the terminating zero, which parts name from contents: without it file
        // "a" holding "bc" and file "ab" holding "c" would mix the same bytes. The generic form
        // uses forward slashes on every platform.
        Mix(hash, name.c_str(), name.size() + 1);
        std::ifstream in(resources / relative, std::ios::binary);
        // The last read usually fails for being short yet still delivers bytes: 70000 bytes come
        // as 65536, then 4464 with a failed read, then 0, which ends the loop.
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            Mix(hash, buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    std::array<char, 32> text{};
    // Padded with zeros to a fixed width; 8 characters of prefix, 16 digits and the end mark take
    // 25 of the 32 bytes.
    std::snprintf(text.data(), text.size(), "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text.data();
}

}  // namespace crusher
