/*
 * Asks fontconfig for fonts in order of preference and copies the usable ones into plain matches.
 * The order of calls matters: the pattern is filled, the configuration's substitutions and then
 * the defaults are applied, and only then is it sorted against the installed fonts. Failure at any
 * step gives an empty list.
 */
#include "ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace crusher {

namespace {
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
const FcChar8* Text(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}
}  // namespace

std::vector<FontLocator::Match> FontLocator::Find(std::string_view family, bool bold, std::size_t limit) {
    std::vector<Match> matches;
    if (!FcInit()) return matches;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern) return matches;
    // The view need not end in a null character, which fontconfig's strings require, hence the
    // copy.
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The set owns the patterns and the strings read from them, so the loop copies what it needs
    // before the set is destroyed.
    std::unique_ptr<FcFontSet, FontSetDeleter> set(
        FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    if (!set) return matches;
    for (int i = 0; i < set->nfont && matches.size() < limit; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        Match match;
        match.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(font, FC_FAMILY, 0, &found) == FcResultMatch && found)
            match.family = reinterpret_cast<const char*>(found);
        // Stays regular when the font states no single weight; demibold and heavier count as bold.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        match.bold = weight >= FC_WEIGHT_DEMIBOLD;
        matches.push_back(std::move(match));
    }
    return matches;
}

}  // namespace crusher
