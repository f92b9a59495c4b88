#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace engine::testing {

// While it lives, no file of the process may grow past `bytes`: a write beyond fails (EFBIG)
// instead of raising SIGXFSZ. For tests of writes that cannot reach the disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit original_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace engine::testing
