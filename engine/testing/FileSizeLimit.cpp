/*
 * Lowers the process's file size limit, then restores limit and signal handler.
 */
#include "engine/testing/FileSizeLimit.h"

#include <signal.h>

namespace engine::testing {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &original_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = original_;
    // Only the soft limit drops; an unprivileged process could not raise the hard one again.
    tight.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &tight);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &original_);
    ::signal(SIGXFSZ, previousHandler_);
}

}  // namespace engine::testing
