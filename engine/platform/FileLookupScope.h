#pragma once

namespace engine {

// While one lives, FileUtils answers its look-ups from what it remembers and readers take their
// parsed files from it (see FileLookupMemo). For synchronous work that looks up the same names
// many times, such as one layout read with what it includes and what its nodes make on loading.
// A later scope takes over only what the kernel vouches for: a file added in between is found.
// Main thread only.
class FileLookupScope {
public:
    FileLookupScope();
    ~FileLookupScope();
    FileLookupScope(const FileLookupScope&) = delete;
    FileLookupScope& operator=(const FileLookupScope&) = delete;
};

}  // namespace engine
