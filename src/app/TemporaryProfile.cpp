/*
 * Ties a uniquely named folder to the life of one object: the constructor makes it, and the
 * destructor closes the preference store before deleting it.
 */
#include "app/TemporaryProfile.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "io/PreferenceStore.h"

namespace crusher {

TemporaryProfile::TemporaryProfile() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "crusher-demo-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary profile folder in " + pattern);
    folder_ = pattern;
}

TemporaryProfile::~TemporaryProfile() {
    // The store keeps its database open until closed.
    PreferenceStore::Close();
    // The error-code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace crusher
