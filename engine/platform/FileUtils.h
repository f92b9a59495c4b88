#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Data.h"
#include "engine/platform/FileLookupMemo.h"

namespace engine {

// Finds packaged resources through search paths and resolution directories, and reads and writes
// files. Writes and removals are confined to the writable path: new directories get mode 0700,
// new files 0600. Look-ups are made anew each time, except inside a FileLookupScope, which
// remembers them for as long as no folder they came from changes (see FileLookupMemo). Main
// thread only.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // Always ends in "/".
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const;

    // Replaces the list. The getter normalises: absolute entries as given, relative ones under
    // the resource root, each ending in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    void addSearchPath(const std::string& path, bool front = false);

    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const;

    // An absolute name unchanged; otherwise the first existing regular file among
    // searchPath + resolutionDir + name (search paths outer, resolutions inner); otherwise "".
    std::string fullPathForFilename(const std::string& filename) const;

    bool isAbsolutePath(const std::string& path) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    // -1 when the file is not found.
    long getFileSize(const std::string& filename) const;
    // "" / an empty Data when unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // Write through a temporary file in the same directory, then rename.
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool writeDataToFile(const Data& data, const std::string& fullPath);
    bool removeFile(const std::string& fullPath);
    // Recursive; a symbolic link is removed, never followed.
    bool removeDirectory(const std::string& fullPath);
    // Creates missing parents too.
    bool createDirectory(const std::string& fullPath);

    // What a FileLookupScope remembers; search-path changes and every write or removal made here
    // drop it.
    FileLookupMemo& getLookupMemo() { return lookupMemo_; }
    // How often a file has been asked after (stat) or opened since the start, for the tests and
    // benchmarks that count look-ups.
    std::size_t getFileSystemProbeCount() const { return probeCount_; }

private:
    FileUtils();

    std::string normaliseSearchPath(const std::string& path) const;
    // Normalises the search paths anew and forgets remembered look-ups.
    void searchPathsChanged();
    std::string searchForFilename(const std::string& filename) const;
    // What a remembered listing of its folder says of a candidate file.
    enum class CandidateAnswer { ABSENT, REGULAR_FILE, ASK };
    CandidateAnswer answerFromFolder(const std::string& candidate) const;
    FileLookupMemo::Folder probeFolder(const std::string& folderPath) const;
    bool listFolder(const std::string& folderPath, std::unordered_map<std::string, bool>& names) const;
    // Below this, asking after each file costs less than listing the folder.
    static constexpr int kFilesAskedBeforeListing = 4;
    bool isRegularFile(const std::string& fullPath) const;
    bool isDirectory(const std::string& fullPath) const;
    bool readFile(const std::string& filename, std::string& out) const;
    bool readFileAt(const std::string& path, std::string& out) const;
    bool writeBytes(const char* bytes, std::size_t size, const std::string& fullPath);
    // The lexically normal absolute form of `fullPath` when it lies inside the writable path
    // (also after resolving symbolic links of its parent); "" and an error line otherwise.
    std::string confineToWritablePath(const std::string& fullPath, const char* operation, bool allowRoot) const;

    std::string writablePath_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> normalisedSearchPaths_;
    std::vector<std::string> resolutionsOrder_;
    mutable FileLookupMemo lookupMemo_;
    mutable std::size_t probeCount_ = 0;
};

}  // namespace engine
