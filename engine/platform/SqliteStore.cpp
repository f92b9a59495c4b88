#include "engine/platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Resets a statement and its bindings whichever way the caller leaves.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A SELECT that stopped on a row stays active until it is reset, and would go on holding its
    // read lock on the file. Clearing the bindings drops the copies of key and value that SQLite
    // made.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The length is passed explicitly, so text with zero bytes inside is bound whole. SQLITE_TRANSIENT
// makes SQLite copy the bytes before the call returns; indexes start at 1.
bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

}  // namespace

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    // Statements go before the connection, because sqlite3_close refuses with SQLITE_BUSY while
    // one is left. Finalizing null does nothing, so a half-opened store can be closed here too.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    // These rows belong to the file being closed and must not answer for the next one opened.
    known_.clear();
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::open(const std::string& path, Profile profile) {
    close();
    lastErrorCode_ = 0;
    // SQLite would create the file with the umask's default mode; create it private first. Its
    // journal and WAL files take the same mode from it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        lastError_ = std::strerror(errno);
        lastErrorCode_ = SQLITE_CANTOPEN;
        return false;
    }
    ::close(fd);
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so only one thread at
    // a time may use it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a connection, and its message has to be read before
        // close destroys it.
        if (db_ != nullptr) {
            noteFailure();
        } else {
            lastError_ = "out of memory";
            lastErrorCode_ = SQLITE_NOMEM;
        }
        close();
        return false;
    }
    // The chain stops at its first failure, so the recorded error is that of the failing step. The
    // table must exist before statements that name it can be prepared.
    const bool ready =
        (profile == Profile::Settings ? execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL")
                                      : execute("PRAGMA secure_delete=ON") && isIntact()) &&
        execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value TEXT)") &&
        prepare("SELECT type, value FROM kv WHERE key = ?1", &select_) &&
        prepare("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                &upsert_) &&
        prepare("DELETE FROM kv WHERE key = ?1", &delete_);
    // The recorded error survives close, so the caller can still ask for the reason.
    if (!ready) close();
    return ready;
}

void SqliteStore::noteFailure() {
    lastError_ = sqlite3_errmsg(db_);
    lastErrorCode_ = sqlite3_errcode(db_);
}

bool SqliteStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure();
    return false;
}

// A quick structural check of every page: damage that the schema read does not meet (a cut
// file, a zeroed page) shows here instead of on some later read.
bool SqliteStore::isIntact() {
    sqlite3_stmt* check = nullptr;
    if (!prepare("PRAGMA quick_check", &check)) return false;
    const int result = sqlite3_step(check);
    const auto* verdict = result == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool intact = verdict != nullptr && std::strcmp(verdict, "ok") == 0;
    if (!intact) {
        if (result == SQLITE_ROW || result == SQLITE_DONE) {
            lastError_ = "database disk image is malformed";
            lastErrorCode_ = SQLITE_CORRUPT;
        } else {
            noteFailure();
        }
    }
    sqlite3_finalize(check);
    return intact;
}

bool SqliteStore::prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    noteFailure();
    return false;
}

bool SqliteStore::stepToDone(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    noteFailure();
    return false;
}

std::optional<SqliteStore::Row> SqliteStore::get(const std::string& key) {
    // Without this, an earlier failure would still show as damage after a read that merely found
    // no row.
    lastErrorCode_ = 0;
    if (db_ == nullptr) return std::nullopt;
    if (auto found = known_.find(key); found != known_.end()) return found->second;
    StatementUse use(select_);
    if (!bindText(select_, 1, key)) return std::nullopt;
    const int result = sqlite3_step(select_);
    if (result != SQLITE_ROW) {
        // Only SQLITE_DONE proves the key absent and is remembered. After an error the next get
        // asks the file again.
        if (result == SQLITE_DONE) {
            known_.insert_or_assign(key, std::nullopt);
        } else {
            noteFailure();
        }
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    // The size is asked for after the text, since sqlite3_column_text may convert the value and so
    // change its length.
    const int size = sqlite3_column_bytes(select_, 1);
    Row row{sqlite3_column_int(select_, 0), text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : ""};
    known_.insert_or_assign(key, row);
    return row;
}

void SqliteStore::remember(const std::string& key, bool written, std::optional<Row> row) {
    if (written) {
        known_.insert_or_assign(key, std::move(row));
    } else {
        // What the file holds after a failed write is read from it again.
        known_.erase(key);
    }
}

bool SqliteStore::set(const std::string& key, int type, const std::string& value) {
    lastErrorCode_ = 0;
    if (db_ == nullptr) {
        lastError_ = "store not open";
        lastErrorCode_ = SQLITE_MISUSE;
        return false;
    }
    StatementUse use(upsert_);
    const bool written = bindText(upsert_, 1, key) && sqlite3_bind_int(upsert_, 2, type) == SQLITE_OK &&
                         bindText(upsert_, 3, value) && stepToDone(upsert_);
    remember(key, written, Row{type, value});
    return written;
}

bool SqliteStore::remove(const std::string& key) {
    lastErrorCode_ = 0;
    if (db_ == nullptr) {
        lastError_ = "store not open";
        lastErrorCode_ = SQLITE_MISUSE;
        return false;
    }
    StatementUse use(delete_);
    const bool removed = bindText(delete_, 1, key) && stepToDone(delete_);
    // Removing a key that was not there succeeds as well, as the DELETE still ends with
    // SQLITE_DONE.
    remember(key, removed, std::nullopt);
    return removed;
}

std::string SqliteStore::lastError() const { return lastError_; }

bool SqliteStore::lastFailureIsDamage() const {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = lastErrorCode_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace engine
