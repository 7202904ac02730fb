#pragma once
// The fonts text is drawn with, by family name (found through fontconfig) or by font file. Each file is
// read once. When the font asked for is missing or damaged another one stands in, and one log line
// says which; without a bold face, bold text is drawn emboldened from the regular one.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace crusher {

class Font;

class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";

    struct Face {
        const Font* font = nullptr;  // none only when no font at all can be read
        bool syntheticBold = false;
    };

    static FontLibrary& Shared();

    // `family` is a family name ("DejaVu Sans") or the path of a .ttf or .otf file.
    Face Get(std::string_view family, bool bold);

  private:
    // The font in `file`; nullptr with `problem` set when it is missing or damaged.
    const Font* Open(const std::filesystem::path& file, std::string& problem);

    std::map<std::string, std::unique_ptr<Font>, std::less<>> files_;
    std::map<std::string, std::string, std::less<>> refused_;  // file → why
    std::map<std::pair<std::string, bool>, Face> faces_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace crusher
