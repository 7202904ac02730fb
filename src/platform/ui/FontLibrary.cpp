/*
 * Turns a family name or font path into a loaded font, remembering results at two levels. A
 * request first looks in the cache of faces by family and weight; on a miss it builds a list of
 * candidate files, ending with the generic sans-serif matches, and takes the first that opens.
 * Opened fonts are owned by the file cache, which drops no entry, so the raw pointers handed out
 * stay valid as long as the library. Nothing here locks, so calls from several threads need
 * outside synchronisation.
 */
#include "ui/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "io/Log.h"
#include "ui/Font.h"
#include "ui/FontLocator.h"

namespace crusher {

namespace {
// Any slash marks a path; otherwise the ending decides, ignoring case in the name only, so
// "Title.TTF" counts as a file. Suffixes passed to the lambda must be lower case.
bool IsFontFile(std::string_view family) {
    const auto endsWith = [&](std::string_view suffix) {
        if (family.size() < suffix.size()) return false;
        return std::equal(suffix.begin(), suffix.end(),
                          family.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return family.find('/') != std::string_view::npos || endsWith(".ttf") || endsWith(".otf");
}

bool SameName(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "DejaVu Sans" does not equal "DejaVu Sans
    // Mono".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Generic names are always met by whatever fontconfig maps them to.
bool IsGeneric(std::string_view family) {
    for (std::string_view generic : {"sans-serif", "sans", "serif", "monospace", "system-ui"}) {
        if (SameName(family, generic)) return true;
    }
    return false;
}
}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

const Font* FontLibrary::Open(const std::filesystem::path& file, std::string& problem) {
    const std::string key = file.string();
    if (auto it = files_.find(key); it != files_.end()) return it->second.get();
    // A refused file is not read again; the stored reason is handed back, so a later family that
    // falls on the same file can still report it.
    if (auto it = refused_.find(key); it != refused_.end()) {
        problem = it->second;
        return nullptr;
    }
    std::string why;
    std::unique_ptr<Font> font = Font::FromFile(file, &why);
    if (!font) {
        problem = key + ": " + why;
        refused_.emplace(key, problem);
        return nullptr;
    }
    return files_.emplace(key, std::move(font)).first->second.get();
}

FontLibrary::Face FontLibrary::Get(std::string_view family, bool bold) {
    const std::pair<std::string, bool> key{std::string(family), bold};
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;

    std::vector<FontLocator::Match> candidates;
    const bool file = IsFontFile(family);
    if (file) {
        candidates.push_back({std::filesystem::path(family), std::string(family), false});
        // A path says nothing of a family to fontconfig, so the default family stands in for a
        // file that cannot be used.
        for (auto& match : FontLocator::Find(kDefaultFamily, bold)) candidates.push_back(std::move(match));
    } else {
        candidates = FontLocator::Find(family, bold);
    }
    for (auto& match : FontLocator::Find("sans-serif", bold)) candidates.push_back(std::move(match));

    std::string firstProblem;
    Face face;
    const FontLocator::Match* chosen = nullptr;
    for (const FontLocator::Match& candidate : candidates) {
        std::string problem;
        if (const Font* font = Open(candidate.file, problem)) {
            // Bold is synthesised only when the chosen face lacks it. A font given by path is
            // listed as not bold, so asking for it in bold sets the flag.
            face = {font, bold && !candidate.bold};
            chosen = &candidate;
            break;
        }
        // Only the first failure is kept: it concerns the candidate that was preferred most.
        if (firstProblem.empty()) firstProblem = problem;
    }

    // One line per family asked for, whatever else it is asked with.
    const bool report = reported_.insert(std::string(family)).second;
    if (!chosen) {
        if (report) {
            Log::Error("#Font: no readable font for \"" + std::string(family) + "\"" +
                       (firstProblem.empty() ? "" : " (" + firstProblem + ")") + "; text is not drawn");
        }
    } else if (!firstProblem.empty()) {
        if (report) {
            Log::Error("#Font: " + firstProblem + "; using " + chosen->family + " (" + chosen->file.string() +
                       ") instead");
        }
    } else if (!file && !IsGeneric(family) && !SameName(chosen->family, family)) {
        if (report) {
            Log::Info("#Font: no font \"" + std::string(family) + "\" is installed; using " + chosen->family +
                      " (" + chosen->file.string() + ")");
        }
    }
    // A face without a font is cached too, so a failed search is not repeated for the same family
    // and weight.
    faces_.emplace(key, face);
    return face;
}

}  // namespace crusher
