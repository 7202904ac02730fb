#pragma once
// A fresh, empty profile folder for one test: the persistent data path points at it and the preference
// store opens there at first use. Everything is removed, and the previous path restored, at the end.

#include <filesystem>

namespace crusher::test {

class TempProfile {
  public:
    TempProfile();
    ~TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace crusher::test
