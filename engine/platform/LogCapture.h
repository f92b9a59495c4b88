#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    int priority;
    std::string tag;
    std::string text;
};

// Every line written through the Android log interface. Thread-safe. With ENGINE_LOG_ECHO=1 in
// the environment each line is also copied to stderr; a fatal line always is.
class LogCapture {
public:
    static LogCapture& getInstance();

    void append(int priority, std::string tag, std::string text);
    std::vector<LogLine> lines() const;
    void clear();

private:
    LogCapture();

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    bool echo_;
};

}  // namespace engine
