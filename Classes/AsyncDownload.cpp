#include "Classes/AsyncDownload.h"

#include <curl/curl.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "Classes/AssetDownloadSettings.h"
#include "Classes/Md5Digest.h"
#include "Classes/QVLogger.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/CurlShare.h"
#include "engine/network/TlsSettings.h"
#include "engine/network/TransferThreads.h"

namespace {

constexpr std::size_t kDigestReadBlock = 512;
// The stream under those reads fetches the file in pieces this large, so that a file costs a few
// reads of the disk rather than one per 4 KB.
constexpr std::size_t kDigestStreamBuffer = 64 * 1024;

// Where a transfer's body goes, held to the longest file allowed. The digest takes every byte
// written to the file, as it is written, so that the file need not be read again to be checked.
struct BodySink {
    std::FILE* file;
    long long written;
    long long maxBytes;
    Md5Digest digest;
};

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* body = static_cast<BodySink*>(sink);
    const long long bytes = static_cast<long long>(size * count);
    if (bytes > body->maxBytes - body->written) return 0;  // curl ends the transfer with a write error
    const std::size_t stored = std::fwrite(data, 1, size * count, body->file);
    body->written += static_cast<long long>(stored);
    body->digest.update(data, stored);
    return stored;
}

int curlProgress(void* clientp, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    return __update_donwload_progress__(clientp, dltotal, dlnow, ultotal, ulnow);
}

// Every attempt runs on a thread of its own while it runs: one an earlier attempt left idle, or a
// new one when all are busy, which saves making and ending a thread per file. Never destroyed, as
// detached threads were not: an attempt may still be running when the process ends.
engine::network::TransferThreads& attemptThreads() {
    static auto* threads = new engine::network::TransferThreads();
    return *threads;
}

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A new private file beside the target, named after it, for one attempt's body; null (and an
// empty path) when none can be made.
std::FILE* openPartFileBeside(const std::string& target, std::string& partPath) {
    std::string pattern = target + ".part-XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        partPath.clear();
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
        ::unlink(pattern.c_str());
        partPath.clear();
        return nullptr;
    }
    partPath = pattern;
    return file;
}

void setAllowedProtocols(CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

bool digestMatches(const std::string& path, const std::string& expected) {
    // A file that cannot be read has the empty digest, which never counts as a match.
    const std::string actual = __calculate_md5__(path);
    return !actual.empty() && actual == expected;
}

}  // namespace

std::string __calculate_md5__(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return "";
    }
    // Each thread keeps its buffer for the files it digests after this one.
    thread_local std::vector<char> streamBuffer(kDigestStreamBuffer);
    std::setvbuf(file.get(), streamBuffer.data(), _IOFBF, streamBuffer.size());
    Md5Digest digest;
    unsigned char block[kDigestReadBlock];
    std::size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, file.get())) > 0) {
        digest.update(block, read);
    }
    if (std::ferror(file.get())) {
        return "";
    }
    return digest.finish();
}

int __update_donwload_progress__(void* clientp, long long dltotal, long long dlnow, long long, long long) {
    if (dltotal > 0) {
        auto* download = static_cast<AsyncDownload*>(clientp);
        download->setProgress(static_cast<double>(dlnow) / static_cast<double>(dltotal) * 100.0);
        download->setProgressed(true);
    }
    return 0;
}

AsyncDownload::~AsyncDownload() = default;

void AsyncDownload::setURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    url_ = url;
}

void AsyncDownload::setMD5(const std::string& md5) {
    std::lock_guard<std::mutex> lock(mutex_);
    md5_ = md5;
}

void AsyncDownload::setOutputDirectoryName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    outputDirectoryName_ = name;
}

void AsyncDownload::setOutputFileName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    outputFileName_ = name;
}

void AsyncDownload::setProgress(double progress) {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_ = progress;
}

void AsyncDownload::setSucceeded(bool succeeded) {
    std::lock_guard<std::mutex> lock(mutex_);
    succeeded_ = succeeded;
}

void AsyncDownload::setProgressed(bool progressed) {
    std::lock_guard<std::mutex> lock(mutex_);
    progressed_ = progressed;
}

void AsyncDownload::setCompleted(bool completed) {
    std::lock_guard<std::mutex> lock(mutex_);
    completed_ = completed;
}

double AsyncDownload::getProgress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

bool AsyncDownload::getSucceeded() {
    std::lock_guard<std::mutex> lock(mutex_);
    return succeeded_;
}

std::string AsyncDownload::getURL() {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_;
}

void AsyncDownload::run() {
    ensureCurlInitialised();
    setCompleted(false);
    setProgress(0);
    setSucceeded(false);
    engine::Director::getInstance()->getScheduler()->schedule(schedule_selector(AsyncDownload::reschedule), this, 0,
                                                              false);
    const bool started = attemptThreads().run([this] {
        download();
        return engine::network::TransferThreads::HandBack();  // none: the scheduled reschedule reads the end
    });
    if (!started) {
        QVLogger::log(QVLogger::Debug, "%s:%d worker not started", __PRETTY_FUNCTION__, __LINE__);
        fail();
    }
}

void AsyncDownload::download() {
    const std::string target = outputDirectoryName_ + outputFileName_;
    const std::string backup = outputDirectoryName_ + "__old__/" + outputFileName_;

    if (digestMatches(target, md5_)) {
        QVLogger::log(QVLogger::Debug, "%s:%d EXIST : %s", __PRETTY_FUNCTION__, __LINE__, target.c_str());
        succeed();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        createDirectoryRecursive(outputDirectoryName_, outputFileName_);
    }
    if (digestMatches(backup, md5_)) {
        QVLogger::log(QVLogger::Debug, "%s:%d COPY: %s -> %s", __PRETTY_FUNCTION__, __LINE__, backup.c_str(),
                      target.c_str());
        std::rename(backup.c_str(), target.c_str());
        succeed();
        return;
    }
    if (delay_ > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_));
    }
    if (transfer(target)) {
        succeed();
    } else {
        fail();
    }
}

// The body goes to a file of its own beside the target, which only a complete 200 answer with
// the manifest's digest replaces; anything else leaves the target as it was.
bool AsyncDownload::transfer(const std::string& target) {
    std::string partPath;
    std::FILE* file = openPartFileBeside(target, partPath);
    if (file == nullptr) {
        return false;
    }
    std::string bodyDigest;
    const bool received = receiveInto(file, bodyDigest);
    // A file that cannot be flushed is not complete, whatever the transfer said.
    const bool closed = std::fclose(file) == 0;
    bool installed = false;
    if (received && closed) {
        // What was written is what the digest took; a digest that failed on the way is empty and
        // never matches.
        if (bodyDigest.empty() || bodyDigest != md5_) {
            QVLogger::log(QVLogger::Debug, "%s:%d digest mismatch: %s", __PRETTY_FUNCTION__, __LINE__, target.c_str());
        } else {
            installed = std::rename(partPath.c_str(), target.c_str()) == 0;
        }
    }
    if (!installed) {
        std::remove(partPath.c_str());
    }
    return installed;
}

// Performs the transfer into the open file; true for CURLE_OK with HTTP status 200, and then
// bodyDigest is the digest of what was written ("" when it could not be computed).
bool AsyncDownload::receiveInto(std::FILE* file, std::string& bodyDigest) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return false;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink{file, 0, AssetDownloadSettings::getMaxFileBytes(), Md5Digest()};
    const std::string caBundle = engine::network::getCABundle();
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    setAllowedProtocols(curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &curlProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, AssetDownloadSettings::getConnectTimeoutSeconds());
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, AssetDownloadSettings::getLowSpeedLimitBytesPerSecond());
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, AssetDownloadSettings::getLowSpeedTimeSeconds());
    if (!caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
    }
    // Each attempt's easy handle takes a connection the earlier transfers left open.
    engine::network::CurlShare::attach(curl);
    const CURLcode result = curl_easy_perform(curl);
    long responseCode = 0;
    const bool codeRead = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode) == CURLE_OK;
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || !codeRead || responseCode != 200) {
        QVLogger::log(QVLogger::Debug, "%s:%d transfer ended: %s, HTTP %ld", __PRETTY_FUNCTION__, __LINE__,
                      curl_easy_strerror(result), responseCode);
        return false;
    }
    bodyDigest = sink.digest.finish();
    return true;
}

void AsyncDownload::succeed() {
    setProgress(100);
    setSucceeded(true);
    setCompleted(true);
}

void AsyncDownload::fail() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++failureCount_;
    completed_ = true;
}

void AsyncDownload::reschedule(float) {
    bool completed = false;
    bool progressed = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        completed = completed_;
        progressed = progressed_;
    }
    if (progressed) {
        if (progressCallback_) {
            progressCallback_(this);
        }
        setProgressed(false);
    }
    if (completed) {
        engine::Director::getInstance()->getScheduler()->unschedule(schedule_selector(AsyncDownload::reschedule),
                                                                    this);
        // The callback may release this download: nothing of it is touched afterwards.
        Callback callback = completionCallback_;
        if (callback) {
            callback(this);
        }
    }
}

bool AsyncDownload::createDirectory(const std::string& path) {
    // The mask is left alone: workers create directories concurrently.
    if (::mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    return errno == EEXIST;
}

bool AsyncDownload::createDirectoryRecursive(const std::string& base, const std::string& relativePath) {
    for (std::size_t slash = relativePath.find('/'); slash != std::string::npos;
         slash = relativePath.find('/', slash + 1)) {
        const std::string directory = base + relativePath.substr(0, slash);
        DIR* existing = ::opendir(directory.c_str());
        if (existing != nullptr) {
            ::closedir(existing);
            continue;
        }
        if (!createDirectory(directory)) {
            return false;
        }
    }
    return true;
}
