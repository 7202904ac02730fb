#pragma once
// What happens to a saved value that cannot be read: the game goes on from the default, but the stored
// text is first copied into the profile's "damaged" folder, so the next write (which replaces it) loses
// nothing a player or a support engineer could still recover. Each damaged text is reported once, in one
// log line naming its key.

#include <filesystem>
#include <string_view>

namespace crusher {

class DamagedValues {
  public:
    static constexpr const char* logTag = "DamagedValues";
    static constexpr const char* kFolder = "damaged";

    // Copies `stored` to <profile>/damaged/<key>-<UTC time>.txt and logs one error line naming the key
    // and `problem`; the same key and text are kept and reported once per run and profile.
    static void Keep(std::string_view key, std::string_view stored, std::string_view problem);
    // The folder that Keep writes to, in the current profile.
    static std::filesystem::path Folder();
    // Tests only: forgets which values were already kept.
    static void ResetForTests();
};

}  // namespace crusher
