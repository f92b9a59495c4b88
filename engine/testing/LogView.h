#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace engine::testing {

// Questions about the captured log lines (every tag, every thread).
class LogView {
public:
    // Some line's text contains `text`.
    bool contains(const std::string& text) const;
    // Lines whose text matches the ECMAScript regular expression `pattern` anywhere.
    std::size_t count(const std::string& pattern) const;
    // Lines of `tag` (every tag when empty) at `minPriority` or above, in order.
    std::vector<LogLine> lines(const std::string& tag = "", int minPriority = 0) const;
    void clear();
};

}  // namespace engine::testing
