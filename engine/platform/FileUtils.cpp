/*
 * Finds files by name along search paths, reads them, and changes files inside the writable
 * folder. A relative name is tried under each search path and resolution; each candidate is
 * checked against lookupMemo_, then against what is known of its folder, and last on disk. Reads
 * resolve names the same way and leave their text in the memo while it is active. Writes, removals
 * and folder creation first forget the memo, then act on the path that confineToWritablePath
 * returns, or stop when it is empty.
 */
#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

FileUtils* instance = nullptr;

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty, so as a prefix it adds nothing and does not turn into the root.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string currentDirectory() {
    std::error_code error;
    fs::path cwd = fs::current_path(error);
    return error ? std::string("/") : withTrailingSlash(cwd.string());
}

// "/a/b/" -> "/a/b"; the root stays "/".
fs::path withoutTrailingSlash(fs::path path) {
    while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

// Compares whole components, so "/data/save2" is not within "/data/save". Both paths must be
// normalised already, as ".." is not interpreted here. With allowRoot false, the root itself is
// refused.
bool isWithin(const fs::path& path, const fs::path& root, bool allowRoot) {
    auto pathIt = path.begin();
    for (auto rootIt = root.begin(); rootIt != root.end(); ++rootIt, ++pathIt) {
        if (pathIt == path.end() || *pathIt != *rootIt) return false;
    }
    return allowRoot || pathIt != path.end();
}

// The whole regular file, however its size has changed since `expectedSize` was taken.
bool readAll(int fd, off_t expectedSize, std::string& out) {
    std::string bytes;
    // One byte more than expected lets the usual read end at once: 10 bytes into a buffer of 11 is
    // a short read, so no second call is needed. The max keeps a negative size from becoming a
    // huge one.
    bytes.resize(static_cast<std::size_t>(std::max<off_t>(expectedSize, 0)) + 1);
    std::size_t filled = 0;
    for (;;) {
        // Reached when the file has grown. The buffer starts with at least one byte, so doubling
        // does enlarge it.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // A regular file reads short only at its end; asking again would only confirm it.
        if (filled < bytes.size()) break;
    }
    bytes.resize(filled);
    // Assigned only on success; after a failed read the caller's string is as it was.
    out = std::move(bytes);
    return true;
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        // One write may take fewer bytes than asked, so the loop goes on from where it stopped.
        // With size 0 it does not run, and a null pointer is then fine.
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The folder holding `path` ("/" for a top-level one), or "" for "/" and relative paths.
std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || path == "/") return "";
    // Repeated calls climb "/a/b", "/a", "/" and then "", which is what ends the ancestor loop in
    // probeFolder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (instance == nullptr) {
        instance = new FileUtils();
        SingletonRegistry::add("FileUtils", &FileUtils::destroyInstance);
    }
    return instance;
}

void FileUtils::destroyInstance() {
    delete instance;
    // With the pointer null again, a later getInstance() builds and registers a new object.
    instance = nullptr;
    SingletonRegistry::remove("FileUtils");
}

// The single empty search path and resolution make the search loops run once, directly under the
// resource root.
FileUtils::FileUtils()
    : writablePath_(currentDirectory()), resourceRoot_(currentDirectory()), searchPaths_{""}, resolutionsOrder_{""} {
    searchPathsChanged();
}

std::string FileUtils::getWritablePath() const { return writablePath_; }

// The memo is left alone, since name searches do not use this path.
void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withTrailingSlash(path); }

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    resourceRoot_ = withTrailingSlash(path);
    // Relative search paths are joined to this root, so the normalised list has to be rebuilt.
    searchPathsChanged();
}

const std::string& FileUtils::getDefaultResourceRootPath() const { return resourceRoot_; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    searchPathsChanged();
}

// Returns the paths as searched, joined to the resource root and ending in a slash, not the
// strings that were set.
std::vector<std::string> FileUtils::getSearchPaths() const { return normalisedSearchPaths_; }

void FileUtils::searchPathsChanged() {
    normalisedSearchPaths_.clear();
    normalisedSearchPaths_.reserve(searchPaths_.size());
    for (const std::string& path : searchPaths_) normalisedSearchPaths_.push_back(normaliseSearchPath(path));
    // A kept full path, or a kept miss, may resolve differently with the new list.
    lookupMemo_.forget();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // The search stops at its first hit, so a path at the front overrides the same name in later
    // ones.
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    searchPathsChanged();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    // An empty order gives the search loops nothing to try, so relative names are not found; ""
    // stands for no resolution folder.
    resolutionsOrder_.clear();
    for (const std::string& directory : order) resolutionsOrder_.push_back(withTrailingSlash(directory));
    lookupMemo_.forget();
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const { return resolutionsOrder_; }

std::string FileUtils::normaliseSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) return withTrailingSlash(path);
    return withTrailingSlash(resourceRoot_ + path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // Returned without looking at the disk, so a non-empty result does not prove that an absolute
    // path exists.
    if (isAbsolutePath(filename)) return filename;
    if (std::optional<std::string> remembered = lookupMemo_.findFullPath(filename)) return *std::move(remembered);
    std::string found = searchForFilename(filename);
    // A miss is kept too, as "", which spares the next request the whole search.
    lookupMemo_.keepFullPath(filename, found);
    return found;
}

std::string FileUtils::searchForFilename(const std::string& filename) const {
    // The search path outranks the resolution: paths A/ and B/ with resolutions hd/ and "" are
    // tried as A/hd/x, A/x, B/hd/x, B/x.
    for (const std::string& searchPath : normalisedSearchPaths_) {
        for (const std::string& resolution : resolutionsOrder_) {
            std::string candidate = searchPath + resolution + filename;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return "";
}

// Most names are missing from most search paths, usually with the whole folder they name, and
// the rest share a few folders: while look-ups are remembered, one probe of a folder answers for
// every file in it when it is missing, and one listing of it when many of its files are asked for.
FileUtils::CandidateAnswer FileUtils::answerFromFolder(const std::string& candidate) const {
    // ASK means that the folder settles nothing and isRegularFile must check the file itself.
    if (!lookupMemo_.isActive()) return CandidateAnswer::ASK;
    const std::size_t slash = candidate.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        // No folder is watched for a bare name or a file directly under "/", so the answer may not
        // outlast the current work.
        lookupMemo_.markUnwatched();
        return CandidateAnswer::ASK;
    }
    const std::string folderPath = candidate.substr(0, slash);
    FileLookupMemo::Folder* folder = lookupMemo_.findFolder(folderPath);
    if (folder == nullptr) {
        folder = lookupMemo_.keepFolder(folderPath, probeFolder(folderPath));
        // The memo has no room for another folder, so its state cannot be tracked and the file is
        // checked alone.
        if (folder == nullptr) {
            lookupMemo_.markUnwatched();
            return CandidateAnswer::ASK;
        }
    }
    // Changes in this folder would go unreported, so what is learned from it must end with the
    // current work.
    if (!folder->watched) lookupMemo_.markUnwatched();
    if (!folder->exists) return CandidateAnswer::ABSENT;
    // Files are counted only until a listing is tried, and a failed listing is not tried again.
    // The first few requests are cheaper as single checks than as a reading of the whole folder.
    if (!folder->listed && !folder->listingTried && ++folder->filesAsked > kFilesAskedBeforeListing) {
        folder->listingTried = true;
        folder->listed = listFolder(folderPath, folder->names);
    }
    if (!folder->listed) return CandidateAnswer::ASK;
    const auto entry = folder->names.find(candidate.substr(slash + 1));
    if (entry == folder->names.end()) return CandidateAnswer::ABSENT;
    // A listed name that is not marked regular may still be a link to a regular file, so it is
    // checked on disk.
    return entry->second ? CandidateAnswer::REGULAR_FILE : CandidateAnswer::ASK;
}

// Watched before it is looked into. A missing folder is watched through its nearest ancestor
// there is, which reports the folder's making (or the making of a folder on the way to it).
FileLookupMemo::Folder FileUtils::probeFolder(const std::string& folderPath) const {
    FileLookupMemo::Folder folder;
    ++probeCount_;
    switch (lookupMemo_.watchFolder(folderPath)) {
        case FolderWatch::Result::WATCHED:
            folder.exists = folder.watched = true;
            return folder;
        case FolderWatch::Result::UNWATCHABLE:
            // The folder may still exist when it cannot be watched. The watched flag stays false,
            // so answers from it are temporary.
            folder.exists = isDirectory(folderPath);
            return folder;
        case FolderWatch::Result::MISSING:
            break;
    }
    for (std::string ancestor = parentFolder(folderPath); !ancestor.empty(); ancestor = parentFolder(ancestor)) {
        ++probeCount_;
        const FolderWatch::Result watched = lookupMemo_.watchFolder(ancestor);
        // For a missing "/a/b/c" this moves on from "/a/b" to "/a" until something is there to
        // watch.
        if (watched == FolderWatch::Result::MISSING) continue;
        // Made in between, the folder is looked into directly, unwatched.
        folder.exists = isDirectory(folderPath);
        // A watch on the ancestor reports the folder being made, but not files added inside it, so
        // it counts only while the folder is missing.
        folder.watched = watched == FolderWatch::Result::WATCHED && !folder.exists;
        return folder;
    }
    // Every ancestor was missing too, as can happen with a relative path; the defaults say missing
    // and unwatched.
    return folder;
}

// False, with `names` empty, when the folder cannot be read or holds too many names.
bool FileUtils::listFolder(const std::string& folderPath, std::unordered_map<std::string, bool>& names) const {
    ++probeCount_;
    DIR* directory = ::opendir(folderPath.c_str());
    if (directory == nullptr) return false;
    bool complete = true;
    while (const dirent* entry = ::readdir(directory)) {
        // Tested before inserting, so exactly kMaxNamesListed entries still make a complete
        // listing and one more abandons it. A partial listing would report existing files as
        // absent.
        if (names.size() == FileLookupMemo::kMaxNamesListed) {
            complete = false;
            names.clear();
            break;
        }
        // Some file systems report no type here; such names are stored as false and so get checked
        // one by one.
        names.emplace(entry->d_name, entry->d_type == DT_REG);
    }
    ::closedir(directory);
    return complete;
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path.front() == '/'; }

bool FileUtils::isRegularFile(const std::string& fullPath) const {
    // Goes from cheapest to dearest: the remembered answer, then the folder's, then a call for
    // this file alone.
    if (const std::optional<bool> remembered = lookupMemo_.findRegularFile(fullPath)) return *remembered;
    const CandidateAnswer answer = answerFromFolder(fullPath);
    if (answer != CandidateAnswer::ASK) return answer == CandidateAnswer::REGULAR_FILE;
    ++probeCount_;
    struct stat info {};
    // lstat comes first because stat would follow a link and hide that there is one.
    bool isRegular = ::lstat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (S_ISLNK(info.st_mode)) {
        // What a link leads to changes unreported.
        lookupMemo_.markUnwatched();
        isRegular = ::stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }
    // Both outcomes are kept. For a link this is the answer about its target, which
    // markUnwatched() limits to the current work.
    lookupMemo_.keepRegularFile(fullPath, isRegular);
    return isRegular;
}

// Follows links, so a link to a folder counts as one. Each call goes to the disk.
bool FileUtils::isDirectory(const std::string& fullPath) const {
    ++probeCount_;
    struct stat info {};
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    // Absolute names need their own check, because fullPathForFilename returns them untested.
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    if (isAbsolutePath(dirPath)) return isDirectory(dirPath);
    for (const std::string& searchPath : normalisedSearchPaths_) {
        for (const std::string& resolution : resolutionsOrder_) {
            if (isDirectory(searchPath + resolution + dirPath)) return true;
        }
    }
    return false;
}

// Gives -1 for a missing file or one that is not regular, which sets those apart from an empty
// file's 0.
long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return -1;
    ++probeCount_;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long>(info.st_size);
}

// On failure `out` is left untouched, whichever step failed.
bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    if (const std::string* remembered = lookupMemo_.findText(path)) {
        out = *remembered;
        return true;
    }
    if (!readFileAt(path, out)) return false;
    // Does nothing when the memo is inactive or its text budget is spent, so the read succeeds
    // either way.
    lookupMemo_.keepText(path, out);
    return true;
}

bool FileUtils::readFileAt(const std::string& path, std::string& out) const {
    // Opened without blocking and checked on the open file, so that neither a pipe nor a device
    // under that name holds the read, and one look-up serves both the check and the read.
    ++probeCount_;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // The order matters: the mode is valid only after fstat succeeds, and the size is used only
    // for a regular file.
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, info.st_size, out);
    ::close(fd);
    return read;
}

// An unreadable file and an empty one both give ""; readFile tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    return readFile(filename, text) ? text : std::string();
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    // The result is null both for a failed read and for an empty file.
    if (!readFile(filename, bytes)) return Data();
    return Data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Returns the normalised absolute path to act on, or "" when refused. It checks twice: first the
// path as text, then with the links on disk resolved. With "/data/app/" writable, "/data/app/../x"
// becomes "/data/x" and is refused by the first check.
std::string FileUtils::confineToWritablePath(const std::string& fullPath, const char* operation,
                                             bool allowRoot) const {
    if (fullPath.empty()) {
        log::error("%s: empty path refused", operation);
        return "";
    }
    std::error_code pathError, rootError;
    // A relative path is taken from the current directory, not from the writable path. Normalising
    // removes "..", which isWithin would otherwise accept as an ordinary component.
    const fs::path path = withoutTrailingSlash(fs::absolute(fullPath, pathError).lexically_normal());
    const fs::path root = withoutTrailingSlash(fs::absolute(writablePath_, rootError).lexically_normal());
    if (pathError || rootError || !isWithin(path, root, allowRoot)) {
        log::error("%s: %s is outside the writable path, refused", operation, fullPath.c_str());
        return "";
    }
    // Symbolic links already on disk must not lead out either. The last component itself is
    // never followed by a write or a removal, so only its parent is resolved.
    std::error_code realRootError, realPathError;
    const fs::path realRoot = fs::weakly_canonical(root, realRootError);
    const bool isRoot = path == root;
    // weakly_canonical accepts parts that do not exist yet, which createDirectory needs. If
    // "/data/app/link" leads to "/other", then "/data/app/link/x" resolves to "/other/x" and is
    // refused.
    const fs::path realPath =
        isRoot ? realRoot : fs::weakly_canonical(path.parent_path(), realPathError) / path.filename();
    if (realRootError || realPathError || !isWithin(realPath, realRoot, allowRoot)) {
        log::error("%s: %s leads outside the writable path, refused", operation, fullPath.c_str());
        return "";
    }
    // The path with its links unresolved is returned, so removing a link removes the link and not
    // its target.
    return path.string();
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeBytes(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) {
    // Empty data passes a null pointer with size 0, which writes an empty file.
    return writeBytes(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), fullPath);
}

// Writes to a temporary file and renames it over the target, so a reader finds the old contents or
// the new, not a part of them. The parent folder must exist already.
bool FileUtils::writeBytes(const char* bytes, std::size_t size, const std::string& fullPath) {
    lookupMemo_.forget();
    const std::string target = confineToWritablePath(fullPath, "write", false);
    if (target.empty()) return false;
    const fs::path targetPath(target);
    // It lies in the target's own folder because rename cannot cross file systems. For
    // "/data/app/save.dat" it is "/data/app/.save.dat.tmp-" and six characters that mkstemp fills
    // in.
    std::string temporary = (targetPath.parent_path() / ("." + targetPath.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());  // mode 0600
    if (fd < 0) {
        log::error("write: cannot create a temporary file beside %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so that a crash does not leave the target's name on data that was
    // not stored.
    const bool written = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // Saved now because the close that follows may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    // Evaluated left to right, so the target is replaced only after the write and the close have
    // succeeded. On failure it keeps its old contents and the temporary file is removed.
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int failure = !written ? writeErrno : errno;
        ::unlink(temporary.c_str());
        log::error("write: %s failed: %s", target.c_str(), std::strerror(failure));
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) {
    lookupMemo_.forget();
    const std::string target = confineToWritablePath(fullPath, "removeFile", false);
    if (target.empty()) return false;
    struct stat info {};
    // lstat sees a link to a folder as a link, so it can be removed here. If lstat fails, the
    // unlink below reports why.
    if (::lstat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        log::warn("removeFile: %s is a directory", target.c_str());
        return false;
    }
    if (::unlink(target.c_str()) != 0) {
        log::warn("removeFile: %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& fullPath) {
    lookupMemo_.forget();
    // Passing false keeps the writable folder itself from being removed.
    const std::string target = confineToWritablePath(fullPath, "removeDirectory", false);
    if (target.empty()) return false;
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        log::warn("removeDirectory: %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // Only the link goes and its target stays. This comes before the folder test, which a link
    // examined by lstat would fail.
    if (S_ISLNK(info.st_mode)) return ::unlink(target.c_str()) == 0;
    if (!S_ISDIR(info.st_mode)) {
        log::warn("removeDirectory: %s is not a directory", target.c_str());
        return false;
    }
    std::error_code error;
    fs::remove_all(target, error);  // removes links inside, never follows them
    // The removal may have stopped midway; what was deleted before the error stays deleted.
    if (error) {
        log::warn("removeDirectory: %s: %s", target.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& fullPath) {
    lookupMemo_.forget();
    // Passing true lets the writable folder itself be created when it is missing.
    const std::string target = confineToWritablePath(fullPath, "createDirectory", true);
    if (target.empty()) return false;
    fs::path prefix;
    // Makes each missing level in turn: "/", "/data", "/data/app". Folders made before a failure
    // remain.
    for (const fs::path& component : fs::path(target)) {
        prefix /= component;
        if (isDirectory(prefix.string())) continue;
        // If something else makes the folder between the check and mkdir, EEXIST counts as
        // success, provided it really is a folder. Mode 0700 limits new folders to their owner.
        if (::mkdir(prefix.c_str(), 0700) != 0 && !(errno == EEXIST && isDirectory(prefix.string()))) {
            log::error("createDirectory: %s: %s", prefix.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace engine
