/*
 * Opens, checks, reads and writes one SQLite table of records. The constructor's steps depend on
 * their order: the file is opened, its schema is made or verified in a transaction, the journal is
 * switched, and the statements are prepared, which needs the table to exist. A failure on the way
 * closes everything before it throws, because the destructor does not run for an object whose
 * constructor threw. Later reads throw on an error, while a write returns false and leaves the
 * reason in lastError_.
 */
#include "sandbox/WorldStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sandbox {

namespace {

// "KIVW": the file is a sandbox's world; the schema below sets these two.
constexpr long long kApplicationId = 0x4B495657;
// Has to match the user_version in kSchema, or a file made here would be refused the next time it
// is opened.
constexpr long long kFormatVersion = 1;
constexpr const char* kSchema =
    "CREATE TABLE records(kind TEXT NOT NULL, key INTEGER NOT NULL, body TEXT NOT NULL, "
    "PRIMARY KEY(kind, key)) WITHOUT ROWID; PRAGMA application_id=1263097431; PRAGMA user_version=1;";
static_assert(kApplicationId == 1263097431);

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

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Why a file cannot be used, as a person reading the message needs it.
std::string reasonOf(sqlite3* db) {
    // The low byte is the primary code, extended codes add detail above it: SQLITE_BUSY_SNAPSHOT
    // is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_NOTADB: return "is not an SQLite database";
        case SQLITE_CORRUPT: return "is damaged";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "is in use by another sandbox";
        default: return std::string("cannot be used: ") + sqlite3_errmsg(db);
    }
}

}  // namespace

WorldStore::WorldStore(const std::string& path) : path_(path) {
    openFile();
    makeOrCheckSchema();
    useWriteAheadJournal();
    prepareStatements();
}

WorldStore::~WorldStore() { close(); }

// May run halfway through the constructor, when some pointers are still null; finalizing a null
// statement does nothing. The statements go first, since sqlite3_close refuses a connection that
// still has some.
void WorldStore::close() {
    for (sqlite3_stmt* statement : {upsert_, delete_, select_, any_}) sqlite3_finalize(statement);
    upsert_ = delete_ = select_ = any_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

// The reason is passed in as finished text because close() drops the connection that reasonOf()
// reads it from.
void WorldStore::fail(const std::string& why) {
    close();
    throw Failure("world file " + path_ + " " + why);
}

void WorldStore::openFile() {
    // SQLite would create the file with the umask's mode; the world holds the players' account
    // ids and sessions, so it is made private first (its journal takes the same mode).
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fail(std::string("cannot be opened: ") + std::strerror(errno));
    ::close(fd);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        fail(db_ != nullptr ? reasonOf(db_) : "cannot be opened: out of memory");
    }
    // The lock taken by the first transaction is kept until the store closes: two sandboxes
    // writing one world would each overwrite what the other wrote.
    if (!execute("PRAGMA locking_mode=EXCLUSIVE")) fail(reasonOf(db_));
}

// The journal changes only once the file is known to be a world (or made one), so that another
// program's database is left as it was.
void WorldStore::useWriteAheadJournal() {
    sqlite3_stmt* journal = nullptr;
    if (!prepare("PRAGMA journal_mode=WAL", &journal)) fail(reasonOf(db_));
    const bool wal = sqlite3_step(journal) == SQLITE_ROW && columnText(journal, 0) == "wal";
    sqlite3_finalize(journal);
    if (!wal) fail(reasonOf(db_));
    if (!execute("PRAGMA synchronous=NORMAL")) fail(reasonOf(db_));
}

void WorldStore::makeOrCheckSchema() {
    // The lock is taken before anything is looked at, so two sandboxes starting on one new file
    // cannot both find it empty and create the table.
    if (!execute("BEGIN EXCLUSIVE")) fail(reasonOf(db_));
    const long long applicationId = pragmaNumber("PRAGMA application_id");
    const long long version = pragmaNumber("PRAGMA user_version");
    const long long tables = pragmaNumber("SELECT count(*) FROM sqlite_master");
    if (applicationId < 0 || version < 0 || tables < 0) fail(reasonOf(db_));
    // The empty file that openFile() creates reads as id 0 with no tables. Id 0 with tables
    // belongs to another program and is refused in the next branch; fail() then closes the
    // connection, which rolls the open transaction back.
    if (applicationId == 0 && tables == 0) {
        if (!execute(kSchema)) fail(reasonOf(db_));
    } else if (applicationId != kApplicationId) {
        fail("is not a sandbox's world (another program's database)");
    } else if (version != kFormatVersion) {
        fail("holds a world of format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion));
    } else {
        sqlite3_stmt* check = nullptr;
        if (!prepare("PRAGMA quick_check", &check)) fail(reasonOf(db_));
        // An intact file answers with the row "ok"; other rows describe damage.
        const int result = sqlite3_step(check);
        const bool intact = result == SQLITE_ROW && columnText(check, 0) == "ok";
        sqlite3_finalize(check);
        if (!intact) fail(result == SQLITE_ROW || result == SQLITE_DONE ? "is damaged" : reasonOf(db_));
    }
    if (!execute("COMMIT")) fail(reasonOf(db_));
}

void WorldStore::prepareStatements() {
    const bool ready =
        prepare("INSERT INTO records(kind, key, body) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(kind, key) DO UPDATE SET body = excluded.body",
                &upsert_) &&
        prepare("DELETE FROM records WHERE kind = ?1 AND key = ?2", &delete_) &&
        prepare("SELECT kind, key, body FROM records ORDER BY kind, key", &select_) &&
        prepare("SELECT 1 FROM records LIMIT 1", &any_);
    if (!ready) fail(reasonOf(db_));
}

bool WorldStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

// The first column of the statement's one row; -1 when it cannot be read.
long long WorldStore::pragmaNumber(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (!prepare(sql, &statement)) return -1;
    const long long value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

bool WorldStore::prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool WorldStore::empty() {
    StatementUse use(any_);
    const int result = sqlite3_step(any_);
    // Not thrown through fail(), which would finalize any_ while `use` still has to reset it, and
    // would close a store that its owner still holds.
    if (result != SQLITE_ROW && result != SQLITE_DONE) throw Failure("world file " + path_ + " " + reasonOf(db_));
    return result == SQLITE_DONE;
}

std::vector<WorldStore::Row> WorldStore::rows() {
    StatementUse use(select_);
    std::vector<Row> rows;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select_)) == SQLITE_ROW) {
        rows.push_back(Row{columnText(select_, 0), sqlite3_column_int64(select_, 1), columnText(select_, 2)});
    }
    // The loop also ends on an error, so only SQLITE_DONE means that the list is complete.
    if (result != SQLITE_DONE) throw Failure("world file " + path_ + " " + reasonOf(db_));
    return rows;
}

// Removing a record that the table does not hold also ends in SQLITE_DONE and counts as applied.
bool WorldStore::apply(const Change& change) {
    sqlite3_stmt* statement = change.body ? upsert_ : delete_;
    StatementUse use(statement);
    const bool bound = bindText(statement, 1, change.kind) &&
                       sqlite3_bind_int64(statement, 2, change.key) == SQLITE_OK &&
                       (!change.body || bindText(statement, 3, *change.body));
    if (bound && sqlite3_step(statement) == SQLITE_DONE) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool WorldStore::write(const std::vector<Change>& changes) {
    if (changes.empty()) return true;
    if (!execute("BEGIN IMMEDIATE")) return false;
    for (const Change& change : changes) {
        if (!apply(change)) {
            // Kept aside because a ROLLBACK that fails would put its own message into lastError_.
            const std::string why = lastError_;
            execute("ROLLBACK");
            lastError_ = why;
            return false;
        }
    }
    if (execute("COMMIT")) return true;
    const std::string why = lastError_;
    // A failed COMMIT can leave the transaction open, and the next write's BEGIN would then fail
    // inside it.
    execute("ROLLBACK");
    lastError_ = why;
    return false;
}

}  // namespace sandbox
