/*
 * Takes whatever bytes the descriptor has ready and cuts them into lines, carrying an unfinished
 * line over in pending_.
 */
#include "sandbox/CommandReader.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace sandbox {

std::vector<std::string> CommandReader::poll() {
    std::vector<std::string> lines;
    std::array<char, 4096> buffer{};
    while (!ended_) {
        pollfd request{fd_, POLLIN, 0};
        // The zero timeout returns at once, so read is reached only when something is waiting.
        if (::poll(&request, 1, 0) <= 0 || (request.revents & (POLLIN | POLLHUP | POLLERR)) == 0) break;
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got <= 0) {
            ended_ = true;
            break;
        }
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
    std::size_t start = 0;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n', start)) {
        lines.push_back(pending_.substr(start, end - start));
        start = end + 1;
    }
    pending_.erase(0, start);
    // A last line without a newline is handed out once, as the exchange empties pending_.
    if (ended_ && !pending_.empty()) lines.push_back(std::exchange(pending_, std::string()));
    return lines;
}

}  // namespace sandbox
