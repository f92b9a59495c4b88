#include "engine/platform/SecureStore.h"

#include <sys/stat.h>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

SecureStore* instance = nullptr;

constexpr int kStringType = 5;

// Narrows an existing file or directory to `mode` when group or others have any access.
void restrictMode(const std::string& path, mode_t mode, const char* what) {
    struct stat info {};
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
    const std::string path = directory + "/credentials.sqlite3";
    if (!files->createDirectory(directory)) return false;
    restrictMode(directory, 0700, "directory");
    restrictMode(path, 0600, "file");
    return store_.open(path, SqliteStore::Profile::Credentials);
}

std::optional<std::string> SecureStore::get(const std::string& key) {
    std::optional<SqliteStore::Row> row = store_.get(key);
    if (!row) return std::nullopt;
    return std::move(row->value);
}

bool SecureStore::set(const std::string& key, const std::string& value) {
    if (store_.set(key, kStringType, value)) return true;
    log::error("credential store: write failed: %s", store_.lastError().c_str());
    return false;
}

bool SecureStore::remove(const std::string& key) {
    if (store_.remove(key)) return true;
    log::error("credential store: removal failed: %s", store_.lastError().c_str());
    return false;
}

}  // namespace engine
