/*
 * Turns the address's query text into checked options, and builds the query for the page's next
 * load. The text is cut at each '&' and then at the first '='; the value is decoded, and the name
 * picks the check it must pass before it is stored. The first refused value ends the parse with
 * `problem` filled and no options at all. ReloadQuery joins its names in unescaped, which works
 * because the parser takes only letters, digits, '-' and '_' in them.
 */
#include "app/PageOptions.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace crusher {

namespace {

// %XX and '+' as the browser writes them into an address.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            unsigned value = 0;
            // Both hex digits must be there: in "%4" i + 2 equals the size, 2, so the text is
            // refused before from_chars could read past its end.
            if (i + 2 >= text.size()) return std::nullopt;
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            // Parsing can stop early without an error: "%4G" gives 4, with `end` one digit short.
            if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool PlainName(std::string_view name, std::size_t longest) {
    return !name.empty() && name.size() <= longest && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

template <class T>
bool Number(std::string_view text, T& value, T least, T most) {
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be the number: "12x", "+5" and an overflowing value fail, and `value` is
    // left as it was.
    if (error != std::errc() || end != text.data() + text.size() || parsed < least || parsed > most)
        return false;
    value = parsed;
    return true;
}

}  // namespace

std::optional<PageOptions> ParsePageOptions(std::string_view query, std::string& problem) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    PageOptions options;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // A bare name reads as an empty value, so "report" works as a switch while "profile" alone
        // is refused.
        const auto value =
            Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!value) {
            problem = "the value of \"" + std::string(name) + "\" is not a valid address text";
            return std::nullopt;
        }
        auto wrong = [&](const char* expected) {
            problem = "\"" + std::string(name) + "=" + *value + "\": " + expected;
            return std::nullopt;
        };
        if (name == "autoplay") {
            options.autoplay = true;
        } else if (name == "report") {
            options.report = true;
        } else if (name == "profile") {
            if (!PlainName(*value, PageOptions::kLongestProfile))
                return wrong("a profile is named with up to 32 letters, digits, '-' and '_'");
            options.profile = *value;
            // Set even for "profile=default": naming a profile is what makes autoplay's progress
            // kept.
            options.profileGiven = true;
        } else if (name == "stage" || name == "reloadAs") {
            if (!PlainName(*value, PageOptions::kLongestProfile))
                return wrong("a stage is named with up to 32 letters, digits, '-' and '_'");
            (name == "stage" ? options.stage : options.reloadAs) = *value;
        } else if (name == "seed") {
            if (!Number(*value, options.seed, std::uint32_t{0}, UINT32_MAX))
                return wrong("the seed is a whole number");
        } else if (name == "frames") {
            // -1 cannot be asked for; play goes on without end only when the parameter is left
            // out.
            if (!Number(*value, options.frames, 0, PageOptions::kMostFrames))
                return wrong("frames is a whole number from 0 to 1000000");
        }
        // Other parameters belong to whoever linked the page (campaign tags, say) and are left alone.
    }
    return options;
}

std::string ReloadQuery(const PageOptions& options) {
    // Zero frames still plays the start-up frame before reporting. `reloadAs` is not passed on, so
    // the new page does not load itself again.
    std::string query = "?profile=" + options.profile + "&frames=0&stage=" + options.reloadAs;
    if (options.report) query += "&report";
    return query;
}

}  // namespace crusher
