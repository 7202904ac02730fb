/*
 * Splits a text resource into names and keeps the result in a function-local static, so callers
 * share one list by reference.
 */
#include "presentation/FakeNameList.h"

#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

std::vector<std::string> FakeNameList::Parse(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further line break `end` is npos and substr takes the rest, so an unterminated
        // last name is kept.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) names.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}

const std::vector<std::string>& FakeNameList::spBotNames() {
    // The initializer runs once, so a missing file is logged once and the empty list stays for
    // good.
    static const std::vector<std::string> names = [] {
        const Ref<TextAsset> file = Resources::LoadText(kResourcePath);
        if (!file) {
            Log::Error(std::string("FakeNameList: ") + kResourcePath +
                       ".txt is missing; there are no bot names");
            return std::vector<std::string>{};
        }
        return Parse(file->text());
    }();
    return names;
}

}  // namespace crusher
