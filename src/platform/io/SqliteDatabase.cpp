/*
 * Wraps the SQLite C API so that connections and prepared statements are owned by C++ objects, and
 * a failed open, prepare, bind or step surfaces as SqliteError. Rows are read by preparing a
 * Statement, binding its parameters, stepping, and then asking for columns. A Statement borrows
 * the connection's raw handle, so it must be destroyed before the connection closes: sqlite3_close
 * refuses while a statement is still alive. Connections are opened without SQLite's own mutex, so
 * one connection and its statements must not be used by two threads at once.
 */
#include "io/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace crusher {

SqliteError SqliteError::Corruption(const std::string& message) {
    return SqliteError(SQLITE_CORRUPT, message);
}

bool SqliteError::isCorruption() const {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

namespace {
sqlite3* OpenConnection(const std::filesystem::path& file, int flags) {
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. The handle is
        // null only when SQLite could not allocate one.
        const std::string message = database ? sqlite3_errmsg(database) : sqlite3_errstr(result);
        sqlite3_close(database);
        throw SqliteError(result, message);
    }
    sqlite3_extended_result_codes(database, 1);
    return database;
}
}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, ReadOnly)
    : database_(OpenConnection(file, SQLITE_OPEN_READONLY)) {}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const int result = sqlite3_open_v2(
        file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(result);
        // A constructor that throws gets no destructor call, so the half-opened handle is closed
        // here.
        sqlite3_close(database_);
        database_ = nullptr;
        throw SqliteError(result, message);
    }
    sqlite3_extended_result_codes(database_, 1);
}

SqliteDatabase::~SqliteDatabase() {
    // Closing null does nothing, which is what a moved-from object relies on.
    sqlite3_close(database_);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    // Without this test a self-move would close the handle it is about to keep.
    if (this != &other) {
        sqlite3_close(database_);
        database_ = std::exchange(other.database_, nullptr);
    }
    return *this;
}

// Reads the connection's latest message, so it must run before any other call on that connection.
void SqliteDatabase::Fail(int code) const {
    throw SqliteError(code, sqlite3_errmsg(database_));
}

void SqliteDatabase::Execute(const char* sql) {
    // Statements run in order and stop at the first failure; earlier ones keep their effect unless
    // a transaction is rolled back.
    if (const int result = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr); result != SQLITE_OK) {
        Fail(result);
    }
}

// No row, a NULL and an empty text all come back as an empty string.
std::string SqliteDatabase::QueryText(const char* sql) {
    Statement statement(*this, sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

bool SqliteDatabase::InTransaction() const {
    // SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, including a
    // rollback it performs itself after some errors.
    return sqlite3_get_autocommit(database_) == 0;
}

bool SqliteDatabase::Checkpoint() {
    const int result =
        sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // SQLITE_LOCKED covers a transaction still open on this connection; like a busy log, it is a
    // reason to try later, not an error.
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED) return false;
    if (result != SQLITE_OK) Fail(result);
    return true;
}

SqliteDatabase::Statement::Statement(SqliteDatabase& database, const char* sql)
    : database_(database.database_) {
    // Only the first statement in the text is compiled. On failure SQLite leaves statement_ null,
    // so throwing from the constructor leaks nothing.
    Check(sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr));
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(statement_);
}

SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        database_ = std::exchange(other.database_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteDatabase::Statement::Check(int result) const {
    // Fits calls whose only success is SQLITE_OK; Step sorts its own codes because a row and the
    // end are both normal results.
    if (result != SQLITE_OK) throw SqliteError(result, sqlite3_errmsg(database_));
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(statement_, index, value));
    return *this;
}

bool SqliteDatabase::Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // The statement must be rewound before it can run again, whatever went wrong.
    const std::string message = sqlite3_errmsg(database_);
    // The message is copied first because later calls on the connection may replace it.
    sqlite3_reset(statement_);
    throw SqliteError(result, message);
}

void SqliteDatabase::Statement::Reset() {
    // The returned code only repeats the last step's failure, so it is dropped. Rewinding alone
    // keeps the old bindings; once cleared, a parameter left unbound reads as NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// Ask for the kind before reading the value, since a converting read can change what SQLite
// reports.
SqliteDatabase::Statement::Kind SqliteDatabase::Statement::ColumnKind(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        case SQLITE_TEXT:
            return Kind::Text;
        case SQLITE_BLOB:
            return Kind::Blob;
        default:
            return Kind::Null;
    }
}

std::int64_t SqliteDatabase::Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteDatabase::Statement::ColumnReal(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteDatabase::Statement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The length is asked after the text because fetching the text may convert the value. Using it
    // keeps embedded NULs.
    const int length = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
                : std::string();
}

}  // namespace crusher
