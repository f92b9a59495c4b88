#pragma once

namespace engine {

// While one lives, FileUtils remembers its look-ups and readers their parsed files (see
// FileLookupMemo); the outermost one forgets them when it ends. For synchronous work that looks
// up the same names many times, such as one layout read with what it includes and what its
// nodes make on loading. Never kept across frames: a file added in between must be found.
// Main thread only.
class FileLookupScope {
public:
    FileLookupScope();
    ~FileLookupScope();
    FileLookupScope(const FileLookupScope&) = delete;
    FileLookupScope& operator=(const FileLookupScope&) = delete;
};

}  // namespace engine
