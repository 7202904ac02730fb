// The browser's font locator: a page has no fontconfig and no installed fonts, so the page packs the two
// faces the game is drawn with under /fonts, and every family is served from them. Under Node (the tests)
// the machine's own copy of the same faces is used.
#include "ui/FontLocator.h"

#include <array>
#include <system_error>
#include <utility>

namespace crusher {

std::vector<FontLocator::Match> FontLocator::Find(std::string_view, bool bold, std::size_t limit) {
    constexpr std::array<const char*, 2> kFolders{"/fonts", "/usr/share/fonts/truetype/dejavu"};
    // Asked for bold, the bold face comes first and the regular one stands in for it.
    std::vector<std::pair<const char*, bool>> faces{{"DejaVuSans.ttf", false}};
    if (bold) faces.insert(faces.begin(), {"DejaVuSans-Bold.ttf", true});
    std::vector<Match> matches;
    for (const char* folder : kFolders) {
        for (const auto& [name, boldFace] : faces) {
            const std::filesystem::path file = std::filesystem::path(folder) / name;
            std::error_code missing;
            if (matches.size() < limit && std::filesystem::is_regular_file(file, missing))
                matches.push_back({file, "DejaVu Sans", boldFace});
        }
        if (!matches.empty()) break;
    }
    return matches;
}

}  // namespace crusher
