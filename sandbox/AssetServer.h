#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LoopbackHttpServer.h"
#include "sandbox/MaintenanceNotice.h"
#include "sandbox/StatusSwitch.h"

namespace sandbox {

// The asset and static pages server on 127.0.0.1: every regular file of the resource tree under
// "/assets/", the manifest "/assets/assets.json" made at start ([path, md5, path, md5, ...],
// paths in sorted order), the application pages and the maintenance document "503.json" under
// "/production/" and "/development/". Only the files listed at start are served; symbolic links
// are left out. A path that the status switch names (by itself; "*" is the game server's) fails as
// switched. Created and destroyed on the main thread; answers on its own thread.
class AssetServer {
public:
    // The switch outlives the server.
    AssetServer(const std::string& resourcesDirectory, bool tls, StatusSwitch& failures);
    ~AssetServer() { http_.stop(); }

    // "https://127.0.0.1:PORT/" (or http), the base the manifest and files are under.
    std::string baseUrl() const { return http_.url() + "/"; }
    // "https://127.0.0.1:PORT" (or http): the static pages server's base, without a final "/".
    std::string pagesBaseUrl() const { return http_.url(); }
    unsigned short port() const { return http_.port(); }
    // The manifest's pairs of path and digest, in its order.
    const std::vector<std::pair<std::string, std::string>>& manifest() const { return manifest_; }
    // Main thread: the document answers from now on.
    void setMaintenance(const MaintenanceNotice& notice);
    // The document's text as given, valid JSON or not.
    void setMaintenanceText(const std::string& text);
    void stop() { http_.stop(); }

    static std::string md5OfFile(const std::string& path);

private:
    using Handler = std::function<engine::testing::LoopbackHttpServer::Reply(
        const engine::testing::LoopbackHttpServer::Request&)>;

    void listFiles(const std::string& root);
    // Serves the path with the handler unless the switch says otherwise.
    void serve(const std::string& path, Handler handler);
    void servePages();
    std::string maintenanceText() const;

    StatusSwitch& failures_;
    std::vector<std::pair<std::string, std::string>> manifest_;
    mutable std::mutex mutex_;
    std::string maintenanceText_;
    engine::testing::LoopbackHttpServer http_;
};

}  // namespace sandbox
