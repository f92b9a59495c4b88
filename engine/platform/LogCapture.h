#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    int priority;
    std::string tag;
    std::string text;
};

// The last kKeptLines lines written through the Android log interface, oldest first: a longer
// life logs more than that, and the oldest line goes as each new one comes, so that a process
// that runs for days holds no more than that many. Every line takes the next number, counted
// from the process's first, so that a reader can mark where it stands (mark()) and later ask
// for the lines after its mark (since()), learning how many of those are gone.
// Thread-safe: any thread logs and reads. With ENGINE_LOG_ECHO=1 in the environment each line
// is also copied to stderr; a fatal line always is.
class LogCapture {
public:
    static constexpr std::size_t kKeptLines = 4096;

    // The kept lines after a mark, and how many lines after it the bound has dropped.
    struct Since {
        std::vector<LogLine> lines;
        std::uint64_t dropped = 0;
    };

    static LogCapture& getInstance();

    void append(int priority, std::string tag, std::string text);
    // Every kept line, oldest first.
    std::vector<LogLine> lines() const;
    // The number the next line will take.
    std::uint64_t mark() const;
    // The mark at the last clear(): a reader from there reads every line kept since.
    std::uint64_t clearedAt() const;
    Since since(std::uint64_t mark) const;
    // Forgets every kept line; numbering goes on.
    void clear();

private:
    LogCapture();

    std::uint64_t firstKept() const { return next_ - lines_.size(); }

    mutable std::mutex mutex_;
    std::deque<LogLine> lines_;
    std::uint64_t next_ = 0;        // the number of the next line
    std::uint64_t droppedUpTo_ = 0;  // every line below this number was dropped by the bound
    std::uint64_t clearedAt_ = 0;
    bool echo_;
};

}  // namespace engine
