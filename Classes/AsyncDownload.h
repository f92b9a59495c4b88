#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"

// One file of an asset download. Each attempt (`run`) transfers the file on a thread of its own
// for as long as it runs, one that earlier attempts left idle or a new one; progress and
// completion are handed back to the main thread once per frame. A transfer is written beside the
// target and takes its place only when it is complete and matches the manifest's digest.
//
// The worker reads the URL, digest, names, failure count and delay without the lock: the main
// thread writes them before `run` hands the attempt to its thread. The failure count is written
// only by the worker before it publishes completed, and completed is its last write to the
// object, so once completed is seen the main thread may run the download again or release it.
class AsyncDownload : public engine::Ref {
public:
    using Callback = std::function<void(AsyncDownload*)>;

    AsyncDownload() = default;
    ~AsyncDownload() override;

    void setURL(const std::string& url);
    void setMD5(const std::string& md5);
    void setOutputDirectoryName(const std::string& name);
    void setOutputFileName(const std::string& name);
    void setProgress(double progress);
    void setSucceeded(bool succeeded);
    void setProgressed(bool progressed);
    void setCompleted(bool completed);
    double getProgress();
    bool getSucceeded();
    std::string getURL();

    void setCallback(Callback callback) { completionCallback_ = std::move(callback); }
    void setProgressCallback(Callback callback) { progressCallback_ = std::move(callback); }

    int getFailureCount() const { return failureCount_; }
    void setFailureCount(int count) { failureCount_ = count; }
    int getDelay() const { return delay_; }
    void setDelay(int milliseconds) { delay_ = milliseconds; }

    // Main thread: starts one attempt.
    void run();
    // The attempt's body, on its thread.
    void download();
    // Main thread, every frame while an attempt runs.
    void reschedule(float dt);

    // Creates one directory (mode 0755 under the process's file-creation mask); true when it was
    // created or already existed.
    static bool createDirectory(const std::string& path);
    // Creates base + each prefix of relativePath that ends in "/", in order; the part after the
    // last "/" is a file name and is not created.
    static bool createDirectoryRecursive(const std::string& base, const std::string& relativePath);

private:
    bool transfer(const std::string& target);
    bool receiveInto(std::FILE* file, std::string& bodyDigest);
    void succeed();
    void fail();

    Callback completionCallback_;
    Callback progressCallback_;
    std::string url_;
    std::string md5_;
    std::string outputDirectoryName_;
    std::string outputFileName_;
    double progress_ = 0;
    bool completed_ = false;
    bool progressed_ = false;
    bool succeeded_ = false;
    int failureCount_ = 0;
    int delay_ = 0;
    std::mutex mutex_;
};

// A file's MD5 digest as 32 lower-case hexadecimal digits, or "" when the file cannot be opened
// or read.
std::string __calculate_md5__(const std::string& path);

// libcurl's transfer-progress function; `clientp` is the AsyncDownload. Returns 0 (continue).
int __update_donwload_progress__(void* clientp, long long dltotal, long long dlnow, long long ultotal,
                                 long long ulnow);
