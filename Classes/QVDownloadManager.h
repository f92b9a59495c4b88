#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/QVDownloader.h"

class AsyncDownload;

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

// Brings the asset tree under the writable directory up to the server's manifest: fetches the
// manifest, moves the installed tree aside, and fetches every listed file, at most five at a
// time, reusing any file (installed or moved aside) whose digest already matches. The screens
// poll its progress and its completed and failed flags. Main thread only, except the getters.
//
// Lock order: the manager's mutex first, then a download's; workers never take the manager's.
class QVDownloadManager {
public:
    static constexpr int kMaxActiveDownloads = 5;
    static constexpr int kMaxAttempts = 6;

    static QVDownloadManager* getInstance();
    static void deleteInstance();

    void setUrlBaseString(const std::string& url) { urlBase_ = url; }
    void setLatestAssets(const std::vector<QVDownloader::DownloadAsset>& assets) { latestAssets_ = assets; }

    void startDownload();

    float getProgress();
    bool isCompleted();
    bool isFailed();

    void onFileListDonwloaded(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onDownloadProgressed(AsyncDownload* download);
    void onDownloadCompleted(AsyncDownload* download);

    static std::string assetVersionFilePath();
    void saveAssetVersion(int version);
    static int loadAssetVersion();
    static void backupOldAssets();
    static void createAssetsDirectory();
    static void removeTemporaryOldAssets();
    void transitionToConnectionErrorPopup();

    int assetVersion = 0;

    QVDownloadManager(const QVDownloadManager&) = delete;
    QVDownloadManager& operator=(const QVDownloadManager&) = delete;

private:
    QVDownloadManager();
    ~QVDownloadManager();

    bool readManifest(engine::network::HttpResponse* response);
    void queueDownloads();
    void startNextPending();
    void updateProgressLocked();
    void releasePendingLocked();
    void requeueOrGiveUpLocked(AsyncDownload* download);

    static QVDownloadManager* instance_;

    float progress_ = 0;
    bool completed_ = false;
    bool failed_ = false;
    std::mutex mutex_;
    std::vector<QVDownloader::DownloadAsset> latestAssets_;
    std::string urlBase_;
    int total_ = 0;
    std::deque<AsyncDownload*> pending_;
    std::deque<AsyncDownload*> active_;
    // A file gave up (or was refused) during this download: it cannot end completed.
    bool fileGaveUp_ = false;
};
