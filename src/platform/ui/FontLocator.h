#pragma once
// Finds font files through fontconfig: for a family and weight, the installed files in fontconfig's
// order of preference (the family itself when installed, then the fonts it substitutes).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crusher {

class FontLocator {
  public:
    struct Match {
        std::filesystem::path file;
        std::string family;
        bool bold = false;  // the face is bold, not only asked for
    };
    // At most `limit` matches, best first; empty when fontconfig knows no fonts at all.
    static std::vector<Match> Find(std::string_view family, bool bold, std::size_t limit = 8);
};

}  // namespace crusher
