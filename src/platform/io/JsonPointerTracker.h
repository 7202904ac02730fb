#pragma once
// Follows nlohmann's parser events to know where in the document the parser is, so a value the parser
// rejects (a number beyond a double's range, a syntax error) can be named by its JSON pointer, and
// refuses documents nested deeper than kMostDepth before they can exhaust the stack of whatever walks
// them later.

#include <cstddef>
#include <string>
#include <vector>

#include "core/Json.h"

namespace crusher {

class JsonPointerTracker {
  public:
    static constexpr std::size_t kMostDepth = 256;

    // Called with each parser event; throws (a JSON out_of_range) once the nesting is too deep.
    void Follow(Json::parse_event_t event, const Json& parsed);
    // The pointer of the value being read ("/objects/3/position"), "" at the top.
    std::string pointer() const;
    bool tooDeep() const { return tooDeep_; }
    std::string problem() const;

  private:
    struct Level {
        bool array = false;
        std::size_t count = 0;  // values finished so far (arrays)
        std::string key;        // the last key read (objects)
    };
    void Finished();
    std::vector<Level> levels_;
    bool tooDeep_ = false;
};

}  // namespace crusher
