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
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

}  // namespace

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::open(const std::string& path, Profile profile) {
    close();
    // SQLite would create the file with the umask's default mode; create it private first. Its
    // journal and WAL files take the same mode from it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        lastError_ = std::strerror(errno);
        return false;
    }
    ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    const bool ready =
        (profile == Profile::Settings ? execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL")
                                      : execute("PRAGMA secure_delete=ON")) &&
        execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value TEXT)") &&
        prepare("SELECT type, value FROM kv WHERE key = ?1", &select_) &&
        prepare("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                &upsert_) &&
        prepare("DELETE FROM kv WHERE key = ?1", &delete_);
    if (!ready) close();
    return ready;
}

bool SqliteStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SqliteStore::prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SqliteStore::stepToDone(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

std::optional<SqliteStore::Row> SqliteStore::get(const std::string& key) {
    if (db_ == nullptr) return std::nullopt;
    StatementUse use(select_);
    if (!bindText(select_, 1, key)) return std::nullopt;
    const int result = sqlite3_step(select_);
    if (result != SQLITE_ROW) {
        if (result != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    const int size = sqlite3_column_bytes(select_, 1);
    return Row{sqlite3_column_int(select_, 0), text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : ""};
}

bool SqliteStore::set(const std::string& key, int type, const std::string& value) {
    if (db_ == nullptr) {
        lastError_ = "store not open";
        return false;
    }
    StatementUse use(upsert_);
    return bindText(upsert_, 1, key) && sqlite3_bind_int(upsert_, 2, type) == SQLITE_OK &&
           bindText(upsert_, 3, value) && stepToDone(upsert_);
}

bool SqliteStore::remove(const std::string& key) {
    if (db_ == nullptr) {
        lastError_ = "store not open";
        return false;
    }
    StatementUse use(delete_);
    return bindText(delete_, 1, key) && stepToDone(delete_);
}

std::string SqliteStore::lastError() const { return lastError_; }

}  // namespace engine
