/*
 * Queries the shared log capture from a stored position. A view keeps no lines itself: each
 * question reads the capture again, so lines logged after the view was made are included.
 */
#include "engine/testing/LogView.h"

#include <algorithm>
#include <regex>

namespace engine::testing {

// The position is read once; a later clear does not move it.
LogView::LogView() : position_(LogCapture::getInstance().clearedAt()) {}

LogView LogView::fromNow() { return LogView(LogCapture::getInstance().mark()); }

std::vector<LogLine> LogView::all() const { return LogCapture::getInstance().since(position_).lines; }

bool LogView::contains(const std::string& text) const {
    const std::vector<LogLine> lines = all();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

std::size_t LogView::count(const std::string& pattern) const {
    // An invalid pattern throws std::regex_error. A line counts once, however often the pattern
    // occurs in it.
    const std::regex expression(pattern);
    const std::vector<LogLine> lines = all();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const LogLine& line) { return std::regex_search(line.text, expression); }));
}

std::vector<LogLine> LogView::lines(const std::string& tag, int minPriority) const {
    std::vector<LogLine> selected;
    // all() returns its own vector, so moving lines out leaves the capture untouched.
    for (LogLine& line : all()) {
        if ((tag.empty() || line.tag == tag) && line.priority >= minPriority) selected.push_back(std::move(line));
    }
    return selected;
}

std::uint64_t LogView::missed() const { return LogCapture::getInstance().since(position_).dropped; }

void LogView::clear() { LogCapture::getInstance().clear(); }

}  // namespace engine::testing
