/*
 * Fetches the asset manifest over HTTP, downloads what it lists, and keeps a progress figure and
 * two end flags for callers to poll. startDownload needs the base URL set first; once its answer
 * is parsed, the installed tree is moved aside and one AsyncDownload per entry is queued in
 * pending_. A first batch starts, and from then on each completion starts the next file until both
 * queues are empty. mutex_ guards the queues, the progress and the end flags.
 */
#include "Classes/QVDownloadManager.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/AssetDownloadSettings.h"
#include "Classes/AsyncDownload.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kRegistryName = "QVDownloadManager";
constexpr const char* kManifestPath = "assets/assets.json";
constexpr const char* kAssetsDirectory = QVDownloader::kAssetsDirectory;
constexpr const char* kBackupDirectory = "__old__";

std::string writablePath() { return engine::FileUtils::getInstance()->getWritablePath(); }

}  // namespace

QVDownloadManager* QVDownloadManager::instance_ = nullptr;

QVDownloadManager* QVDownloadManager::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new QVDownloadManager();
        instance_->assetVersion = loadAssetVersion();
        engine::SingletonRegistry::add(kRegistryName, &QVDownloadManager::deleteInstance);
    }
    return instance_;
}

void QVDownloadManager::deleteInstance() {
    if (instance_ == nullptr) {
        return;
    }
    QVDownloadManager* dying = instance_;
    // Cleared before the delete, so a manifest answer compared against instance_ no longer matches
    // the dying manager.
    instance_ = nullptr;
    delete dying;
    engine::SingletonRegistry::remove(kRegistryName);
}

QVDownloadManager::QVDownloadManager() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    createAssetsDirectory();
}

QVDownloadManager::~QVDownloadManager() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    std::lock_guard<std::mutex> lock(mutex_);
    // Pending downloads are not running, so dropping their reference is enough; active ones are
    // disarmed instead, because their callbacks capture this manager.
    releasePendingLocked();
    // A running attempt still hands its completion back; from now on that only releases it.
    for (AsyncDownload* download : active_) {
        download->setProgressCallback(nullptr);
        download->setCallback([](AsyncDownload* finished) { finished->release(); });
    }
    active_.clear();
}

void QVDownloadManager::startDownload() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        completed_ = false;
        failed_ = false;
        fileGaveUp_ = false;
    }
    // Joined without a separator, so the base must end in a slash: "base/" gives
    // "base/assets/assets.json". The file URLs in queueDownloads are built the same way.
    const std::string url = urlBase_ + kManifestPath;
    QVLogger::log(QVLogger::Debug, "%s:%d get File list from %s", __PRETTY_FUNCTION__, __LINE__, url.c_str());
    auto* request = new engine::network::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    // The manager can be deleted while the request is in flight; a later one must not get the answer.
    QVDownloadManager* requester = this;
    request->setResponseCallback(
        [requester](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            if (instance_ == requester) {
                requester->onFileListDonwloaded(client, response);
            }
        });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

float QVDownloadManager::getProgress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

bool QVDownloadManager::isCompleted() {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_;
}

bool QVDownloadManager::isFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

// A bad status or an unreadable manifest moves to the connection-error screen and sets neither end
// flag; a refused path sets failed_ and stays on the current screen.
void QVDownloadManager::onFileListDonwloaded(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    const std::int64_t startMs = engine::clock::nowUnixMs();
    if (response->getResponseCode() != 200) {
        QVLogger::log(QVLogger::Debug, "%s:%d response %d : asset list not found.", __PRETTY_FUNCTION__, __LINE__,
                      static_cast<int>(response->getResponseCode()));
        transitionToConnectionErrorPopup();
        return;
    }
    if (!readManifest(response)) {
        transitionToConnectionErrorPopup();
        return;
    }
    if (fileGaveUp_) {
        // A refused path fails the download before anything is moved or fetched.
        std::lock_guard<std::mutex> lock(mutex_);
        failed_ = true;
        return;
    }
    // Has to come before any download starts: new files are written to the same assets directory
    // and would be carried off with the old tree.
    backupOldAssets();
    queueDownloads();
    QVLogger::log(QVLogger::Debug, "%s:%d Download Prepare %llu msec", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<unsigned long long>(engine::clock::nowUnixMs() - startMs));
    // Taken only now because queueDownloads locks mutex_ itself and a std::mutex must not be
    // locked twice by one thread. With 12 entries the loop starts 5 and leaves 7 pending.
    std::lock_guard<std::mutex> lock(mutex_);
    for (int started = 0; started < kMaxActiveDownloads && !pending_.empty(); ++started) {
        startNextPending();
    }
}

bool QVDownloadManager::readManifest(engine::network::HttpResponse* response) {
    const std::vector<char>& body = *response->getResponseData();
    bool refusedPath = false;
    if (!QVDownloader::readManifest({body.data(), body.size()}, latestAssets_, refusedPath)) {
        return false;
    }
    if (refusedPath) {
        fileGaveUp_ = true;
    }
    return true;
}

void QVDownloadManager::queueDownloads() {
    std::lock_guard<std::mutex> lock(mutex_);
    total_ = static_cast<int>(latestAssets_.size());
    progress_ = 0;
    QVLogger::log(QVLogger::Debug, "%s:%d assets: %d.", __PRETTY_FUNCTION__, __LINE__, total_);
    // An empty manifest completes at once, as no download will report back to set the flag.
    if (total_ == 0) {
        completed_ = true;
    }
    const std::string outputDirectory = writablePath();
    for (const QVDownloader::DownloadAsset& asset : latestAssets_) {
        auto* download = new AsyncDownload();
        download->setFailureCount(0);
        download->setDelay(0);
        download->setMD5(asset.md5);
        download->setCallback([this](AsyncDownload* finished) { onDownloadCompleted(finished); });
        download->setProgressCallback([this](AsyncDownload* progressed) { onDownloadProgressed(progressed); });
        // The name already carries "assets/", so the entry "img/a.png" is fetched from base +
        // "assets/img/a.png" and lands at the same relative path under the writable directory.
        download->setURL(urlBase_ + asset.name);
        download->setOutputDirectoryName(outputDirectory);
        download->setOutputFileName(asset.name);
        pending_.push_back(download);
    }
}

// Needs mutex_ held and pending_ non-empty. The download joins active_ before run(), so its
// completion finds it there; run() must not call back on this thread, as both callbacks lock
// mutex_.
void QVDownloadManager::startNextPending() {
    AsyncDownload* next = pending_.front();
    pending_.pop_front();
    active_.push_back(next);
    next->run();
}

// Averages over all files, with mutex_ held: a file in neither queue counts as 100, a running one
// by its own percentage. With 4 files, 1 pending and 2 active at 50 and 30, one is finished, so 25
// + 12.5 + 7.5 gives 45. A zero total returns before the division.
void QVDownloadManager::updateProgressLocked() {
    if (total_ <= 0) {
        return;
    }
    const double finished = static_cast<double>(total_) - static_cast<double>(pending_.size()) -
                            static_cast<double>(active_.size());
    double progress = finished * 100.0 / total_;
    for (AsyncDownload* download : active_) {
        progress += download->getProgress() / total_;
    }
    progress_ = static_cast<float>(progress);
}

void QVDownloadManager::releasePendingLocked() {
    for (AsyncDownload* download : pending_) {
        download->release();
    }
    pending_.clear();
}

void QVDownloadManager::onDownloadProgressed(AsyncDownload*) {
    std::lock_guard<std::mutex> lock(mutex_);
    updateProgressLocked();
}

// Takes the download out of active_ first, so the emptiness tests see only the others. The freed
// slot then goes to the next pending file, which keeps the number running within the limit.
void QVDownloadManager::onDownloadCompleted(AsyncDownload* download) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase(active_, download);
    updateProgressLocked();
    if (download->getSucceeded()) {
        download->release();
        if (pending_.empty() && active_.empty()) {
            // A file that gave up while this one ran is still missing.
            (fileGaveUp_ ? failed_ : completed_) = true;
            return;
        }
    } else {
        requeueOrGiveUpLocked(download);
    }
    if (!pending_.empty()) {
        startNextPending();
    } else if (active_.empty()) {
        // Reached only after a give-up emptied the queue, since a retry would have put its
        // download back. If others are still running, the last of them to end sets the flag.
        failed_ = true;
    }
}

// A failure count below 6 sends the download to the back of the queue with the retry pause as its
// delay; at 6 it gives up. Giving up also drops everything pending, while running downloads are
// left to finish. Needs mutex_ held, and the caller must not use the download afterwards.
void QVDownloadManager::requeueOrGiveUpLocked(AsyncDownload* download) {
    QVLogger::log(QVLogger::Debug, "%s:%d Download Failed %d times. QueSize:%ld Re-Download: %s", __PRETTY_FUNCTION__,
                  __LINE__, download->getFailureCount(), static_cast<long>(pending_.size()),
                  download->getURL().c_str());
    if (download->getFailureCount() < kMaxAttempts) {
        pending_.push_back(download);
        download->setDelay(AssetDownloadSettings::getRetryPauseMs());
        return;
    }
    fileGaveUp_ = true;
    download->release();
    releasePendingLocked();
}

std::string QVDownloadManager::assetVersionFilePath() {
    // The writable directory is fixed on the device; reading it each time keeps tests that move it honest.
    return writablePath() + kAssetsDirectory + "/__VERSION__";
}

void QVDownloadManager::saveAssetVersion(int version) {
    createAssetsDirectory();
    const std::string path = assetVersionFilePath();
    QVLogger::log(QVLogger::Debug, "%s:%d Asset Version Save to: %s", __PRETTY_FUNCTION__, __LINE__, path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "%d", version);
    std::fclose(file);
}

// Gives 0 for a missing or empty file and, through atoi, for text that does not start with a
// number.
int QVDownloadManager::loadAssetVersion() {
    const std::string path = assetVersionFilePath();
    QVLogger::log(QVLogger::Debug, "%s:%d Asset Version Load from: %s", __PRETTY_FUNCTION__, __LINE__, path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return 0;
    }
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read ? std::atoi(line) : 0;
}

// Moves the whole tree to __old__/assets with one rename, so the version file inside it goes
// along.
void QVDownloadManager::backupOldAssets() {
    const std::string base = writablePath();
    const std::string installed = base + kAssetsDirectory;
    const std::string backup = base + kBackupDirectory + "/" + kAssetsDirectory;
    QVLogger::log(QVLogger::Debug, "%s:%d %s -> %s", __PRETTY_FUNCTION__, __LINE__, installed.c_str(), backup.c_str());
    // The rename does not create parent directories, so __old__ has to exist first.
    AsyncDownload::createDirectoryRecursive(base, std::string(kBackupDirectory) + "/");
    // When a backup tree is already there this fails and the installed files stay, still reusable.
    std::rename(installed.c_str(), backup.c_str());
}

void QVDownloadManager::createAssetsDirectory() {}

void QVDownloadManager::removeTemporaryOldAssets() {}

void QVDownloadManager::transitionToConnectionErrorPopup() { kiv::transitionTo(LayoutNames::ConnectionErrorLayer); }
