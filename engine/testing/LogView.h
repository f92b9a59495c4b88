#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace engine::testing {

// Questions about the captured log lines (every tag, every thread) after a position: by default
// the capture's last clear, which a test's harness makes at its start, or the mark the view was
// made at. The capture keeps only its last lines (LogCapture::kKeptLines); the answers cover the
// kept ones, and missed() tells how many after the position are gone, so that a test that checks
// a line is absent can tell that it saw every line.
class LogView {
public:
    LogView();
    // A view of the lines logged from now on.
    static LogView fromNow();

    // Some line's text contains `text`.
    bool contains(const std::string& text) const;
    // Lines whose text matches the ECMAScript regular expression `pattern` anywhere.
    std::size_t count(const std::string& pattern) const;
    // Lines of `tag` (every tag when empty) at `minPriority` or above, in order.
    std::vector<LogLine> lines(const std::string& tag = "", int minPriority = 0) const;
    // Lines after the position that the capture's bound has dropped.
    std::uint64_t missed() const;
    // Clears the whole capture (every view's lines).
    void clear();

private:
    explicit LogView(std::uint64_t position) : position_(position) {}

    std::vector<LogLine> all() const;

    std::uint64_t position_;
};

}  // namespace engine::testing
