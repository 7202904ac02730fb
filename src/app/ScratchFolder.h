#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at the end.
// Replays and balance runs play in these, never in the player's own profile.

#include <filesystem>
#include <string>

namespace crusher {

class ScratchFolder {
  public:
    // Throws std::runtime_error when no folder can be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace crusher
