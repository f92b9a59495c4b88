#pragma once

#include <optional>
#include <string>

#include "engine/platform/SqliteStore.h"

namespace engine {

// Credentials, kept apart from the user defaults in <writable>/private/credentials.sqlite3
// (directory 0700, file 0600). Absent (nullopt) and empty ("") are different answers. No value
// ever reaches a log line. A file found damaged, when opened or on a later read or write, is
// moved aside (kept beside it, named with the time) and a new empty store takes its place; a
// write that does not reach the file returns false. Main thread only.
class SecureStore {
public:
    static SecureStore* getInstance();
    static void destroyInstance();

    std::optional<std::string> get(const std::string& key);
    bool set(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

private:
    SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    bool open();
    bool openFile();
    // After a failure: when it came from a damaged file, sets the file aside and opens a new one.
    bool recoverFromDamage();
    void setAsideDamagedFile();

    std::string path_;
    SqliteStore store_;
};

}  // namespace engine
