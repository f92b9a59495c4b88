/*
 * Defines the Android log functions and keeps what they are given in a bounded queue. The C entry
 * points all end in append(). Lines are stored without their numbers: the first kept line's number
 * is next_ minus the queue's length, so queue and counters must change together under the mutex
 * for marks to stay right.
 */
#include "engine/platform/LogCapture.h"

#include <android/log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

char priorityLetter(int priority) {
    // Indexed by priority: 4, the info level, gives 'I'.
    static const char letters[] = "??VDIWEFS";
    return (priority >= 0 && priority <= ANDROID_LOG_SILENT) ? letters[priority] : '?';
}

}  // namespace

LogCapture& LogCapture::getInstance() {
    static LogCapture capture;
    return capture;
}

LogCapture::LogCapture() {
    const char* echo = std::getenv("ENGINE_LOG_ECHO");
    echo_ = echo != nullptr && std::strcmp(echo, "1") == 0;
}

void LogCapture::append(int priority, std::string tag, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A fatal line goes to stderr as well: the process is about to end, and the capture with it.
    if (echo_ || priority >= ANDROID_LOG_FATAL) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), text.c_str());
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
        droppedUpTo_ = firstKept();
    }
    lines_.push_back(LogLine{priority, std::move(tag), std::move(text)});
    ++next_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<LogLine>(lines_.begin(), lines_.end());
}

std::uint64_t LogCapture::mark() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return next_;
}

std::uint64_t LogCapture::clearedAt() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clearedAt_;
}

LogCapture::Since LogCapture::since(std::uint64_t mark) const {
    std::lock_guard<std::mutex> lock(mutex_);
    Since result;
    result.dropped = droppedUpTo_ > mark ? droppedUpTo_ - mark : 0;
    const std::uint64_t first = std::max(mark, firstKept());
    if (first < next_) result.lines.assign(lines_.begin() + static_cast<std::ptrdiff_t>(first - firstKept()), lines_.end());
    return result;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    clearedAt_ = next_;
}

}  // namespace engine

extern "C" {

int __android_log_write(int prio, const char* tag, const char* text) {
    engine::LogCapture::getInstance().append(prio, tag ? tag : "", text ? text : "");
    return 1;
}

int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
    // Measuring uses up a va_list, so it works on a copy and leaves ap for the real formatting.
    va_list measure;
    va_copy(measure, ap);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length < 0) return -1;
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
    engine::LogCapture::getInstance().append(prio, tag ? tag : "", std::move(text));
    return length;
}

int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int result = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return result;
}

}  // extern "C"
