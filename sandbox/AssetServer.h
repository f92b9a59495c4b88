#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LoopbackHttpServer.h"
#include "sandbox/MaintenanceNotice.h"

namespace sandbox {

// The asset and static pages server on 127.0.0.1: every regular file of the resource tree under
// "/assets/", the manifest "/assets/assets.json" made at start ([path, md5, path, md5, ...],
// paths in sorted order), the application pages and the maintenance document "503.json" under
// "/production/" and "/development/". Only the files listed at start are served; symbolic links
// are left out. Created and destroyed on the main thread; answers on its own thread.
class AssetServer {
public:
    AssetServer(const std::string& resourcesDirectory, bool tls);
    ~AssetServer() { http_.stop(); }

    // "https://127.0.0.1:PORT/" (or http), the base the manifest and files are under.
    std::string baseUrl() const { return http_.url() + "/"; }
    unsigned short port() const { return http_.port(); }
    // The manifest's pairs of path and digest, in its order.
    const std::vector<std::pair<std::string, std::string>>& manifest() const { return manifest_; }
    // Main thread: the document answers from now on.
    void setMaintenance(const MaintenanceNotice& notice);
    void stop() { http_.stop(); }

    static std::string md5OfFile(const std::string& path);

private:
    void listFiles(const std::string& root);
    void servePages();
    std::string maintenanceText() const;

    std::vector<std::pair<std::string, std::string>> manifest_;
    mutable std::mutex mutex_;
    std::string maintenanceText_;
    engine::testing::LoopbackHttpServer http_;
};

}  // namespace sandbox
