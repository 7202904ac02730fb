/*
 * Decodes entities in one pass over the whole text per entity, so each pass sees what the earlier
 * ones produced.
 */
#include "frame/StringExtensions.h"

#include <array>
#include <utility>

namespace crusher {

namespace {
// Searches the source and never the output, so inserted text is not matched again in the same
// pass: "&amp;amp;" becomes "&amp;". `from` must not be empty, or the search would never advance.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}
}  // namespace

std::string StringExtensions::UnescapeXML(std::string_view s) {
    std::string out(s);
    if (out.empty()) return out;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEntities{{
        {"&apos;", "'"},
        {"&quot;", "\""},
        {"&gt;", ">"},
        {"&lt;", "<"},
        {"&amp;", "&"},
    }};
    for (const auto& [entity, text] : kEntities) out = ReplaceAll(std::move(out), entity, text);
    return out;
}

}  // namespace crusher
