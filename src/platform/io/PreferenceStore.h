#pragma once
// The preference store: a persistent map from text keys to ints, floats and texts, kept in one SQLite
// database in the player's profile folder. Every write is committed at once (WAL, synchronous=NORMAL), so
// a crash or a kill of the game loses nothing written; Save() only checkpoints the log into the database
// file. Keys and values are bound as SQL parameters. A damaged database is moved aside under a timestamped
// name, logged, and replaced by an empty one, so the game starts on defaults instead of failing.
//
// The store opens lazily, at first use, in Application::persistentDataPath(); Open(folder) switches to
// another folder (tests use a fresh temporary one). Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crusher {

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.db";

    // Opens the store in `folder` (creating both as needed), closing the one that was open. When the folder
    // cannot hold a database the store lives in memory for this run, and says so in the error log.
    static void Open(const std::filesystem::path& folder);
    // Opens the store of `folder` for reading only, as it is: a missing or damaged database is not created,
    // moved aside or replaced, but throws std::runtime_error saying so. Writes fail (and are logged).
    static void OpenReadOnly(const std::filesystem::path& folder);
    // Closes the store; the next use opens it again in the profile folder.
    static void Close();
    static bool isOpen();
    // The database file of a profile folder.
    static std::filesystem::path FileIn(const std::filesystem::path& folder);
    // The open store's file (opening it); empty when the store lives in memory.
    static std::filesystem::path file();

    // A key holds one kind of value; a getter of another kind sees the key as missing.
    static std::optional<std::string> GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the committed log into the database file now.
    static void Save();

    using Value = std::variant<std::int64_t, double, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    // Every stored entry, ordered by key.
    static std::vector<Entry> Entries();
    // SQLite's integrity check of the open database: "ok", or the problems found.
    static std::string IntegrityCheck();

    // Makes the writes of its lifetime one commit: after a crash or a kill either all of them are saved or
    // none. A scope inside another joins it. One that ends without Commit() rolls its writes back.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when every write of the scope was saved; false (after rolling back, for the outermost
        // scope) when any of them or the commit failed.
        bool Commit();

      private:
        bool done_ = false;
    };

    // Commits made so far in this process (a write outside a transaction is a commit of its own). Where the
    // database file is not the durable copy (the browser's in-memory file system), this says when to copy it.
    static std::uint64_t commitCount();

    // Tests only: every write fails from now on, as on a full disk or a read-only profile, until called
    // with false.
    static void RefuseWritesForTests(bool refuse);
};

}  // namespace crusher
