#pragma once
// Ready-made fake player names for bots, read from Data/FakeNames.txt (one name a line, UTF-8) the first
// time the list is used and kept for the life of the process, in the file's order.

#include <string>
#include <vector>

namespace crusher {

class FakeNameList {
  public:
    static constexpr const char* kResourcePath = "Data/FakeNames";

    // Empty (and the problem logged, naming the file) when the file is missing.
    static const std::vector<std::string>& spBotNames();

    // The names of a text, one a line; blank lines and a final line break are skipped, carriage returns
    // dropped.
    static std::vector<std::string> Parse(std::string_view text);
};

}  // namespace crusher
