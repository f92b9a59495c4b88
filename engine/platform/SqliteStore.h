#pragma once

#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite key-value file, table kv(key TEXT PRIMARY KEY, type INTEGER, value TEXT), used by
// the user-default and credential stores. Every statement is prepared once with bound
// parameters; each set or removal is its own committed transaction. Logs nothing: the callers
// decide what a failure line may name.
//
// What it has read or written is kept in memory as well (a key found absent too), so a key is
// read from the file once; a write reaches the file before the memory. A change another
// connection makes to the file is seen only after the store is opened again.
class SqliteStore {
public:
    struct Row {
        int type;
        std::string value;
    };

    enum class Profile {
        // Write-ahead journal with synchronous=NORMAL: fast write-through, and a committed set
        // survives the app being killed.
        Settings,
        // Rollback journal with full sync; removed values are overwritten on disk.
        Credentials,
    };

    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Opens or creates the file (created with mode 0600). False when it cannot be used; a
    // credential file is also checked for damage first.
    bool open(const std::string& path, Profile profile);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // nullopt when the key is absent or cannot be read.
    std::optional<Row> get(const std::string& key);
    bool set(const std::string& key, int type, const std::string& value);
    bool remove(const std::string& key);

    // SQLite's message for the last failure; it never quotes stored values.
    std::string lastError() const;
    // The last failure came from a damaged file (not a database, or malformed), not from the
    // disk or the system.
    bool lastFailureIsDamage() const;

private:
    bool execute(const char* sql);
    bool isIntact();
    void noteFailure();
    bool prepare(const char* sql, sqlite3_stmt** statement);
    bool stepToDone(sqlite3_stmt* statement);
    void remember(const std::string& key, bool written, std::optional<Row> row);

    // The file's rows as this store last read or wrote them; nullopt: known to be absent.
    std::unordered_map<std::string, std::optional<Row>> known_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string lastError_;
    int lastErrorCode_ = 0;
};

}  // namespace engine
