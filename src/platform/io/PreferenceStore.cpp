/*
 * Keeps one SQLite connection in a process-wide slot and sends reads and writes alike through Run,
 * which opens the store when needed, turns SQLite errors into a log line and a fallback, and
 * replaces a damaged file. Opening degrades in steps: the file as it is, a fresh file once the
 * damaged one is moved aside, then memory. Transactions are counted in state shared by all scopes,
 * so nested ones become one BEGIN and one COMMIT, and a failure in one of them makes the outermost
 * roll back. None of this state is locked.
 */
#include "io/PreferenceStore.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "core/Application.h"
#include "device/WallClock.h"
#include "io/Log.h"
#include "io/SqliteDatabase.h"

namespace crusher {

namespace {

using Statement = SqliteDatabase::Statement;

// One open database with its prepared statements (declared after the database, so destroyed before it).
struct Store {
    std::filesystem::path file;  // empty: in memory
    SqliteDatabase database;
    Statement select;
    Statement upsert;
    Statement remove;

    // Preparing compiles the SQL against the schema, so the prefs table must exist by now: Connect
    // creates it, and OpenReadOnly queries it first.
    Store(std::filesystem::path path, SqliteDatabase opened)
        : file(std::move(path)),
          database(std::move(opened)),
          select(database, "SELECT value FROM prefs WHERE key = ?1"),
          upsert(database,
                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                 "excluded.value"),
          remove(database, "DELETE FROM prefs WHERE key = ?1") {}
};

std::optional<Store>& Current() {
    static std::optional<Store> store;
    return store;
}

// The open transaction: how many scopes share it, and whether any write inside it failed.
struct TransactionState {
    // Raised by each Transaction constructor and lowered by that scope's first Commit; at 0 every
    // write commits on its own.
    int depth = 0;
    // Stays set until the next outermost scope begins or the store is closed, so a later write
    // that succeeds cannot hide an earlier failure.
    bool failed = false;
};
TransactionState& Pending() {
    static TransactionState state;
    return state;
}

std::uint64_t& Commits() {
    static std::uint64_t commits = 0;
    return commits;
}

// A change outside a transaction is its own commit; inside one it counts when the transaction commits.
void NoteChange() {
    // Three writes outside a transaction add 3; the same three inside one add nothing here and 1
    // in Transaction::Commit.
    if (Pending().depth == 0) ++Commits();
}

bool& RefuseWrites() {
    static bool refuse = false;
    return refuse;
}

std::string Describe(const std::filesystem::path& file) {
    return file.empty() ? "in-memory preferences" : file.string();
}

// Opens and checks a database; throws SqliteError (corruption included) when it cannot serve.
SqliteDatabase Connect(const std::filesystem::path& file) {
    SqliteDatabase database(file.empty() ? std::filesystem::path(":memory:") : file);
    // Set before the statements that touch the file, so they wait up to 2000 ms for another
    // connection's lock instead of failing at once.
    database.Execute("PRAGMA busy_timeout = 2000");
    // Reading the journal mode is the first touch of the file: a file that is no database fails here.
    database.QueryText("PRAGMA journal_mode = WAL");
    database.Execute("PRAGMA synchronous = NORMAL");
    // No declared type on value: each entry keeps the kind it was written with.
    database.Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    const std::string check = database.QueryText("PRAGMA quick_check");
    // quick_check reports damage as text, not as an error; turning it into a corruption error
    // sends OpenFile down its move-aside path.
    if (check != "ok") throw SqliteError::Corruption("integrity check failed: " + check);
    return database;
}

std::string TimestampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Moves a damaged database (and its log) to "<file>.damaged-<UTC time>", keeping it for inspection.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + TimestampForFileName();
    std::error_code error;
    // Two moves within one second would get the same name, so the second tries the ending "-2",
    // the next "-3". If exists() itself fails it returns false, and the rename below decides.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file;
        aside += ".damaged-" + TimestampForFileName() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, error);
    if (error)
        throw std::filesystem::filesystem_error("cannot move the damaged database aside", file, aside, error);
    // SQLite finds these side files by name, so a log left behind would be paired with the new,
    // empty database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    return aside;
}

Store OpenInMemory(const std::string& why) {
    Log::Error("PreferenceStore: " + why + "; saved values live in memory and are lost when the game ends");
    // The empty path means memory to Connect, and in the Store it tells Run and Save that there is
    // no file to replace or checkpoint.
    return Store({}, Connect({}));
}

Store OpenFile(const std::filesystem::path& file) {
    try {
        std::filesystem::create_directories(file.parent_path());
        return Store(file, Connect(file));
    } catch (const SqliteError& error) {
        // Only corruption leads to a new file. A database that is merely locked or unreadable
        // stays where it is, and this run uses memory.
        if (!error.isCorruption()) return OpenInMemory(file.string() + ": cannot open: " + error.what());
        // An exception thrown inside a handler is not caught by the handlers beside it, so the
        // move and the second open need their own try. It catches std::exception because MoveAside
        // throws filesystem_error.
        try {
            const auto aside = MoveAside(file);
            Log::Error("PreferenceStore: " + file.string() + ": damaged (" + error.what() +
                       "); moved aside to " + aside.filename().string() + ", starting with no saved values");
            return Store(file, Connect(file));
        } catch (const std::exception& again) {
            return OpenInMemory(file.string() + ": damaged and cannot be replaced: " + again.what());
        }
    } catch (const std::exception& error) {
        return OpenInMemory(file.string() + ": cannot open: " + error.what());
    }
}

Store& Use() {
    auto& store = Current();
    if (!store) store.emplace(OpenFile(PreferenceStore::FileIn(Application::persistentDataPath())));
    return *store;
}

// Runs one operation on the store. A damaged database found on the way is replaced by an empty one and the
// operation runs once more; other failures are logged and give `fallback`.
template <class F, class R = std::invoke_result_t<F, Store&>>
R Run(const char* operation, F&& action, R fallback = R()) {
    // An action may run twice, so it must not build on anything its first run left outside the
    // store. Actions with nothing to report still return true, which sets them apart from the
    // default fallback, false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Store& store = Use();
        try {
            return action(store);
        } catch (const SqliteError& error) {
            // Writes of an open transaction that failed are lost with it, whatever comes next.
            if (Pending().depth > 0) Pending().failed = true;
            if (error.isCorruption() && attempt == 0 && !store.file.empty()) {
                // The path is copied because reset() destroys the Store that `store` refers to.
                // Resetting first also closes the old connection before OpenFile may move its
                // file.
                const auto file = store.file;
                Current().reset();
                Current().emplace(OpenFile(file));
                continue;
            }
            Log::Error("PreferenceStore: " + Describe(store.file) + ": " + operation +
                       " failed: " + error.what());
            return fallback;
        }
    }
    return fallback;
}

// The value under `key` when it has the wanted kind.
template <class T>
std::optional<T> Read(std::string_view key) {
    return Run("read", [key](Store& store) -> std::optional<T> {
        Statement& select = store.select;
        select.Bind(1, key);
        std::optional<T> value;
        if (select.Step()) {
            // A value of another kind leaves the result empty, just as a missing row does: after
            // SetInt("a", 3), GetFloat("a") gives its default.
            const auto kind = select.ColumnKind(0);
            if constexpr (std::is_same_v<T, std::string>) {
                if (kind == Statement::Kind::Text) value = select.ColumnText(0);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                if (kind == Statement::Kind::Integer) value = select.ColumnInt(0);
            } else {
                if (kind == Statement::Kind::Real) value = select.ColumnReal(0);
            }
        }
        // Step stopped at the row, so without this reset the shared statement would stay active
        // and hold its read transaction open.
        select.Reset();
        return value;
    });
}

template <class T>
void Write(std::string_view key, const T& value) {
    Run("write", [&](Store& store) {
        // Thrown inside the action so that a refusal takes the same way through Run as a real
        // failure: it is logged and marks an open transaction as failed.
        if (RefuseWrites()) throw SqliteError(8 /* SQLITE_READONLY */, "writes are refused");
        // A failing step rewinds the statement itself; the next use binds afresh.
        store.upsert.Bind(1, key).Bind(2, value).Step();
        store.upsert.Reset();
        // Reached only when the step did not throw, so failed writes are not counted.
        NoteChange();
        return true;
    });
}

}  // namespace

void PreferenceStore::Open(const std::filesystem::path& folder) {
    Close();
    Current().emplace(OpenFile(FileIn(folder)));
}

void PreferenceStore::OpenReadOnly(const std::filesystem::path& folder) {
    // The old store is closed before the checks, so it is gone even when this function throws.
    Close();
    const auto path = FileIn(folder);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing))
        throw std::runtime_error(path.string() + ": no saved game");
    try {
        // Connect is not used here because it sets the journal mode and creates the table, and
        // this file must stay as it is.
        SqliteDatabase database(path, SqliteDatabase::ReadOnly{});
        database.Execute("PRAGMA busy_timeout = 2000");
        const std::string check = database.QueryText("PRAGMA quick_check");
        if (check != "ok") throw SqliteError::Corruption("integrity check failed: " + check);
        // The count itself is not needed; the query fails when the file is a sound database
        // without a prefs table.
        database.QueryText("SELECT count(*) FROM prefs");
        Current().emplace(path, std::move(database));
    } catch (const SqliteError& error) {
        throw std::runtime_error(
            path.string() + (error.isCorruption() ? ": damaged: " : ": cannot be read: ") + error.what());
    }
}

void PreferenceStore::Close() {
    Current().reset();
    // A depth left over from the closed store would make writes to the next one look as if they
    // were inside a transaction.
    Pending() = {};
}

bool PreferenceStore::isOpen() {
    return Current().has_value();
}

std::filesystem::path PreferenceStore::FileIn(const std::filesystem::path& folder) {
    return folder / kFileName;
}

std::filesystem::path PreferenceStore::file() {
    return Use().file;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) {
    return Read<std::string>(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = Read<std::string>(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    const auto value = Read<std::int64_t>(key);
    return value ? static_cast<int>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const auto value = Read<double>(key);
    return value ? static_cast<float>(*value) : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, value);
}
void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, static_cast<std::int64_t>(value));
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // Every float fits a double exactly, so GetFloat returns the same number. It is stored as a
    // real even when whole, such as 2.0, so GetInt does not see it.
    Write(key, static_cast<double>(value));
}

bool PreferenceStore::HasKey(std::string_view key) {
    return Run("read", [key](Store& store) {
        // The kind is not looked at, so a key holding text is found here although GetInt gives its
        // default for it.
        store.select.Bind(1, key);
        const bool found = store.select.Step();
        store.select.Reset();
        return found;
    });
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Run("delete", [key](Store& store) {
        store.remove.Bind(1, key).Step();
        store.remove.Reset();
        NoteChange();
        return true;
    });
}

void PreferenceStore::DeleteAll() {
    Run("delete all", [](Store& store) {
        store.database.Execute("DELETE FROM prefs");
        NoteChange();
        return true;
    });
}

void PreferenceStore::Save() {
    Run("save", [](Store& store) { return store.file.empty() || store.database.Checkpoint(); });
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() {
    return Run("list", [](Store& store) {
        std::vector<Entry> entries;
        // Statement and vector belong to this one run of the action, so if Run repeats it the list
        // starts empty and no entry appears twice.
        Statement all(store.database, "SELECT key, value FROM prefs ORDER BY key");
        while (all.Step()) {
            // The 0 is a placeholder that the switch replaces; kinds other than integer and real
            // are read as text.
            Entry entry{all.ColumnText(0), std::int64_t{0}};
            switch (all.ColumnKind(1)) {
                case Statement::Kind::Integer:
                    entry.value = all.ColumnInt(1);
                    break;
                case Statement::Kind::Real:
                    entry.value = all.ColumnReal(1);
                    break;
                default:
                    entry.value = all.ColumnText(1);
                    break;
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    });
}

PreferenceStore::Transaction::Transaction() {
    // The depth rises before BEGIN runs, so when BEGIN fails Run sees a depth of 1 and marks the
    // transaction failed. An inner scope returns here without any SQL.
    if (Pending().depth++ > 0) return;
    Pending().failed = false;
    Run("begin", [](Store& store) {
        // IMMEDIATE takes the write lock now, so the commit cannot fail on a busy database halfway.
        store.database.Execute("BEGIN IMMEDIATE");
        return true;
    });
}

bool PreferenceStore::Transaction::Commit() {
    if (done_) return !Pending().failed;
    done_ = true;
    TransactionState& state = Pending();
    // With two scopes the depth goes 2, 1, 0, and only the step to 0 reaches the SQL below. The
    // first test keeps the count from falling under 0 after Close has reset it.
    if (state.depth > 0 && --state.depth > 0) return !state.failed;
    if (!state.failed) {
        // The depth is 0 by now, so Run does not set `failed` when COMMIT fails; its fallback,
        // false, leads to the rollback instead.
        const bool committed = Run("commit", [](Store& store) {
            if (store.database.InTransaction()) store.database.Execute("COMMIT");
            return true;
        });
        if (committed && !state.failed) {
            ++Commits();
            return true;
        }
    }
    Run("roll back", [](Store& store) {
        // BEGIN may have failed, and SQLite ends a transaction itself on some errors; ROLLBACK
        // outside a transaction would be one more error.
        if (store.database.InTransaction()) store.database.Execute("ROLLBACK");
        return true;
    });
    return false;
}

PreferenceStore::Transaction::~Transaction() {
    if (done_) return;
    // Leaving without a commit (an exception on the way) fails the whole transaction.
    Pending().failed = true;
    // For an inner scope this only lowers the depth; the failure it leaves behind makes the
    // outermost Commit roll back.
    Commit();
}

std::uint64_t PreferenceStore::commitCount() {
    return Commits();
}

void PreferenceStore::RefuseWritesForTests(bool refuse) {
    RefuseWrites() = refuse;
}

std::string PreferenceStore::IntegrityCheck() {
    // The fallback differs from "ok", so a check that could not run is not taken for a good
    // result.
    return Run(
        "integrity check", [](Store& store) { return store.database.QueryText("PRAGMA integrity_check"); },
        std::string("the check could not run"));
}

}  // namespace crusher
