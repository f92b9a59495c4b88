#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sandbox {

// The file a sandbox keeps its world in: one SQLite table of records, each a kind, an integer key
// and the record's JSON text. The file carries its own application id, so that another
// program's database is refused rather than written into; one sandbox at a time holds it.
//
// A write is one transaction. The journal is write-ahead with synchronous=NORMAL: a committed
// write is in the operating system's hands before write() returns, so it survives the process
// being killed at any point (only a power cut may lose the last ones).
// Main thread only, like the world.
class WorldStore {
public:
    // The file cannot be used: not a database, another program's, damaged, of another format
    // version, or held by another sandbox. The message names the file and the reason.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Row {
        std::string kind;
        long long key = 0;
        std::string body;
    };
    // A record to write, or to remove when it has no body.
    struct Change {
        std::string kind;
        long long key = 0;
        std::optional<std::string> body;
    };

    // Opens the file, creating it (mode 0600) when it is missing; throws Failure.
    explicit WorldStore(const std::string& path);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    const std::string& path() const { return path_; }
    // True while the file holds no record: new, or never seeded to the end.
    bool empty();
    // Every record, by kind and key; throws Failure.
    std::vector<Row> rows();
    // Applies the changes in one transaction: all of them or, false, none.
    bool write(const std::vector<Change>& changes);
    // SQLite's message for the last failed write.
    const std::string& lastError() const { return lastError_; }

private:
    void openFile();
    void makeOrCheckSchema();
    void useWriteAheadJournal();
    void prepareStatements();
    bool execute(const char* sql);
    long long pragmaNumber(const char* sql);
    bool prepare(const char* sql, sqlite3_stmt** statement);
    bool apply(const Change& change);
    [[noreturn]] void fail(const std::string& why);
    void close();

    std::string path_;
    std::string lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* any_ = nullptr;
};

}  // namespace sandbox
