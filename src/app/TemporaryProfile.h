#pragma once
// A throw-away profile folder for runs that must not touch the player's saved game (the fallback without
// a window, autoplay demos): made under the system's temporary folder, removed with everything in it
// when this ends.

#include <filesystem>

namespace crusher {

class TemporaryProfile {
  public:
    // Throws std::runtime_error when no folder can be made.
    TemporaryProfile();
    ~TemporaryProfile();
    TemporaryProfile(const TemporaryProfile&) = delete;
    TemporaryProfile& operator=(const TemporaryProfile&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace crusher
