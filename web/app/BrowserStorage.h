#pragma once
// The saved game in the browser. The preference store's SQLite database lives in Emscripten's file
// system under a folder mounted on IndexedDB (IDBFS): at start the folder is filled from IndexedDB, and
// after every frame that committed something the folder is copied back in one IndexedDB transaction.
// So the database file, its keys and its encrypted values are the desktop's, and a tab killed between two
// commits loses nothing the copy had finished. One copy runs at a time; commits made meanwhile are copied
// by the next one. Where the browser refuses storage (private windows, storage turned off) the game plays
// on in memory, saying once that progress will not be kept.

#include <cstdint>
#include <filesystem>
#include <string>

namespace crusher {

class BrowserStorage {
  public:
    enum class State { Opening, Kept, NotKept };

    // Mounts `root` on IndexedDB and starts reading it back; state() says when that ended.
    explicit BrowserStorage(std::filesystem::path root);
    // An in-memory folder only (autoplay's throw-away profile): nothing is read or kept.
    static BrowserStorage InMemory(std::filesystem::path root);

    State state() const;
    // Why storage is not kept (empty while it is, or while opening).
    std::string problem() const;
    const std::filesystem::path& root() const { return root_; }
    // Made by InMemory: never meant to be kept.
    bool throwAway() const { return !kept_; }
    // Called after every frame: copies the folder to IndexedDB when the store committed since the last copy.
    void AfterFrame(std::uint64_t commitCount);
    // No copy running or waiting: everything committed so far is in IndexedDB.
    bool idle() const;

  private:
    BrowserStorage() = default;
    std::filesystem::path root_;
    bool kept_ = false;  // meant to be kept (it may still be refused)
    std::uint64_t copied_ = 0;
};

}  // namespace crusher
