/*
 * Keeps string values by key in an SQLite file, in a private directory under the writable path.
 * The constructor opens the file, and a failed operation goes through recoverFromDamage(): if the
 * store reports damage, the file is closed, moved aside and replaced by a new one. Writes and
 * removals are then tried once more, while a read returns nothing. Earlier values are not carried
 * over into the new store.
 */
#include "engine/platform/SecureStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

SecureStore* instance = nullptr;

constexpr int kStringType = 5;

// Narrows an existing file or directory to `mode` when group or others have any access.
void restrictMode(const std::string& path, mode_t mode, const char* what) {
    struct stat info {};
    // A path that does not exist yet is left alone. The mask 077 picks the group and other bits:
    // 0644 leaves 044 and is narrowed, 0600 leaves 0 and is not.
    if (::lstat(path.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return;
    if (::chmod(path.c_str(), mode) == 0) {
        log::warn("credential store: the %s had wider permissions; narrowed to %o", what, static_cast<unsigned>(mode));
    } else {
        log::error("credential store: cannot narrow the permissions of the %s", what);
    }
}

}  // namespace

SecureStore* SecureStore::getInstance() {
    if (instance == nullptr) {
        instance = new SecureStore();
        SingletonRegistry::add("SecureStore", &SecureStore::destroyInstance);
    }
    return instance;
}

void SecureStore::destroyInstance() {
    delete instance;
    instance = nullptr;
    SingletonRegistry::remove("SecureStore");
}

SecureStore::SecureStore() {
    if (!open()) log::error("credential store: cannot open: %s", store_.lastError().c_str());
}

bool SecureStore::open() {
    FileUtils* files = FileUtils::getInstance();
    const std::string directory = files->getWritablePath() + "private";
    path_ = directory + "/credentials.sqlite3";
    if (!files->createDirectory(directory)) return false;
    // createDirectory() gives its mode to new directories, so one that already existed is narrowed
    // here. Both steps come before the file is opened.
    restrictMode(directory, 0700, "directory");
    restrictMode(path_, 0600, "file");
    return openFile() || recoverFromDamage();
}

bool SecureStore::openFile() { return store_.open(path_, SqliteStore::Profile::Credentials); }

bool SecureStore::recoverFromDamage() {
    // A failure that the store does not class as damage leaves the file in place.
    if (path_.empty() || !store_.lastFailureIsDamage()) return false;
    // Closed before the rename, because an open connection would go on using the moved file.
    store_.close();
    setAsideDamagedFile();
    return openFile();
}

void SecureStore::setAsideDamagedFile() {
    const std::time_t now = static_cast<std::time_t>(clock::nowUnixSeconds());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string aside = path_ + ".damaged-" + stamp;
    // rename() replaces an existing target, so a second damaged file within the same second gets
    // "-1", the next "-2", and the earlier ones survive.
    for (int again = 1; ::access(aside.c_str(), F_OK) == 0; ++again) {
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(again);
    }
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        log::error("credential store: the damaged file cannot be moved aside; it is removed");
        ::unlink(path_.c_str());
    } else {
        ::chmod(aside.c_str(), 0600);
    }
    // A journal left beside it would be played back into the new file.
    const std::string journal = path_ + "-journal";
    // SQLite looks for a journal under the database's name plus "-journal", so the moved one still
    // matches the file set aside.
    if (::access(journal.c_str(), F_OK) == 0 && ::rename(journal.c_str(), (aside + "-journal").c_str()) != 0) {
        ::unlink(journal.c_str());
    }
    log::warn("credential store: the file was damaged; it is kept as %s and a new store is made",
              aside.substr(aside.rfind('/') + 1).c_str());
}

std::optional<std::string> SecureStore::get(const std::string& key) {
    std::optional<SqliteStore::Row> row = store_.get(key);
    if (!row) {
        // A damaged file reads as an empty store from now on.
        recoverFromDamage();
        return std::nullopt;
    }
    return std::move(row->value);
}

bool SecureStore::set(const std::string& key, const std::string& value) {
    // The second write runs only when recovery has opened a store again, and there is no third.
    if (store_.set(key, kStringType, value) || (recoverFromDamage() && store_.set(key, kStringType, value))) {
        return true;
    }
    log::error("credential store: write failed: %s", store_.lastError().c_str());
    return false;
}

bool SecureStore::remove(const std::string& key) {
    // After a recovery the retry meets a new store, where the key is already gone.
    if (store_.remove(key) || (recoverFromDamage() && store_.remove(key))) return true;
    log::error("credential store: removal failed: %s", store_.lastError().c_str());
    return false;
}

}  // namespace engine
