#pragma once
// A thin RAII layer over one SQLite connection: open, run statements, prepared statements with bound
// parameters. Every failure throws SqliteError carrying SQLite's result code and message.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace crusher {

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // A damaged database found by other means than a failing call (an integrity check).
    static SqliteError Corruption(const std::string& message);
    int code() const { return code_; }
    // The file is not a database or its pages are damaged.
    bool isCorruption() const;

  private:
    int code_;
};

class SqliteDatabase {
  public:
    // Opens (creating when missing) the database file; ":memory:" opens a private in-memory database.
    explicit SqliteDatabase(const std::filesystem::path& file);
    // Opens an existing database file for reading only; nothing in or beside it is created or changed.
    struct ReadOnly {};
    SqliteDatabase(const std::filesystem::path& file, ReadOnly);
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&&) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&&) noexcept;

    // Runs one or more statements that take no parameters.
    void Execute(const char* sql);
    // The first column of the first row of a statement without parameters, as text.
    std::string QueryText(const char* sql);
    // Copies committed WAL pages into the database file and truncates the log; false when readers kept it
    // busy.
    bool Checkpoint();
    // Whether an explicit transaction (BEGIN) is open on this connection.
    bool InTransaction() const;

    class Statement {
      public:
        Statement(SqliteDatabase& database, const char* sql);
        ~Statement();
        Statement(Statement&&) noexcept;
        Statement& operator=(Statement&&) noexcept;

        // Parameters are 1-based, as in SQL (?1, ?2 ...). Texts are copied by SQLite.
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        Statement& Bind(int index, double value);
        // Advances to the next row; false when done. A write is committed when it returns.
        bool Step();
        // Clears the bindings and rewinds, ready to run again.
        void Reset();

        enum class Kind { Integer, Real, Text, Blob, Null };
        Kind ColumnKind(int column) const;
        std::int64_t ColumnInt(int column) const;
        double ColumnReal(int column) const;
        std::string ColumnText(int column) const;

      private:
        void Check(int result) const;
        sqlite3* database_ = nullptr;
        sqlite3_stmt* statement_ = nullptr;
    };

  private:
    [[noreturn]] void Fail(int code) const;
    sqlite3* database_ = nullptr;
};

}  // namespace crusher
