/*
 * Creates a uniquely named temporary folder and deletes it when the object is destroyed.
 */
#include "app/ScratchFolder.h"

#include <stdexcept>

#include <stdlib.h>

namespace crusher {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder in " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace crusher
