/*
 * Redirects the process-wide data path to a new temporary folder for the lifetime of one object,
 * closing the preference store before each switch; nested objects must end in reverse order to
 * restore the right path.
 */
#include "support/TempProfile.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

#include "core/Application.h"
#include "io/PreferenceStore.h"

namespace crusher::test {

TempProfile::TempProfile() : previous_(Application::persistentDataPath()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crusher-profile-XXXXXX").string();
    // mkdtemp fills in the X characters in place. Throwing here leaves the data path as it was.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary profile folder");
    folder_ = pattern;
    PreferenceStore::Close();
    Application::persistentDataPath(folder_);
}

TempProfile::~TempProfile() {
    PreferenceStore::Close();
    Application::persistentDataPath(previous_);
    std::error_code ignored;
    // The error_code overload reports failures without throwing, which matters in a destructor.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace crusher::test
