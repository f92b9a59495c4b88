#include "engine/testing/LogView.h"

#include <algorithm>
#include <regex>

namespace engine::testing {

bool LogView::contains(const std::string& text) const {
    const std::vector<LogLine> all = LogCapture::getInstance().lines();
    return std::any_of(all.begin(), all.end(), [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

std::size_t LogView::count(const std::string& pattern) const {
    const std::regex expression(pattern);
    const std::vector<LogLine> all = LogCapture::getInstance().lines();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&](const LogLine& line) { return std::regex_search(line.text, expression); }));
}

std::vector<LogLine> LogView::lines(const std::string& tag, int minPriority) const {
    std::vector<LogLine> selected;
    for (LogLine& line : LogCapture::getInstance().lines()) {
        if ((tag.empty() || line.tag == tag) && line.priority >= minPriority) selected.push_back(std::move(line));
    }
    return selected;
}

void LogView::clear() { LogCapture::getInstance().clear(); }

}  // namespace engine::testing
