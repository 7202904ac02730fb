/*
 * Keeps a stack with one level for each array or object still open, and spells it out as a JSON
 * pointer on request. Follow has to see the parser's events in document order, since starts push a
 * level and ends pop one.
 */
#include "io/JsonPointerTracker.h"

namespace crusher {

void JsonPointerTracker::Follow(Json::parse_event_t event, const Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
        case Event::object_start:
        case Event::array_start:
            // With 256 levels open, the next start throws. The flag is set first, so a caller can
            // tell this from the parser's own out_of_range errors.
            if (levels_.size() >= kMostDepth) {
                tooDeep_ = true;
                throw Json::out_of_range::create(410, problem(), nullptr);
            }
            levels_.push_back({event == Event::array_start, 0, {}});
            break;
        case Event::key:
            if (!levels_.empty()) levels_.back().key = parsed.is_string() ? parsed.get<std::string>() : "";
            break;
        case Event::object_end:
        case Event::array_end:
            if (!levels_.empty()) levels_.pop_back();
            // Runs after the pop, so the closed container counts in its parent: in [[1],2] the 2
            // is at /1.
            Finished();
            break;
        case Event::value:
            Finished();
            break;
    }
}

void JsonPointerTracker::Finished() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
}

std::string JsonPointerTracker::pointer() const {
    std::string out;
    for (const Level& level : levels_) {
        out += '/';
        if (level.array) {
            // The number of finished values is the index of the one being read.
            out += std::to_string(level.count);
            continue;
        }
        // RFC 6901 escapes.
        for (const char c : level.key) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string JsonPointerTracker::problem() const {
    return "nested deeper than " + std::to_string(kMostDepth) + " levels";
}

}  // namespace crusher
