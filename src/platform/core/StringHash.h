#pragma once
// Transparent string hashing, so maps keyed by std::string can be searched with a string_view
// without building a string.

#include <functional>
#include <string>
#include <string_view>

namespace crusher {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace crusher
