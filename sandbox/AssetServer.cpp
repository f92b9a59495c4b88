/*
 * Serves a resource directory over HTTP, together with a manifest of its files and their MD5 sums,
 * a maintenance notice and a few plain pages. The constructor lists and hashes the files, then
 * registers a route for the manifest, for each listed file and for the pages. Routes are
 * registered through serve, which lets the status switch replace or delay an answer before the
 * normal handler is used. The notice can be replaced later, and a mutex guards its text.
 */
#include "sandbox/AssetServer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/json/Json.h"
#include "sandbox/FailureReplies.h"
#include "sandbox/HexText.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

using Reply = engine::testing::LoopbackHttpServer::Reply;
namespace fs = std::filesystem;

constexpr const char* kManifestPath = "/assets/assets.json";

// Reads the whole file on each request, while the manifest's MD5 sums are taken once at
// construction. The files must therefore stay unchanged while the server runs for the two to
// match.
Reply fileReply(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Reply{404, {}, "not found", 0, false};
    std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Reply{200, {{"Content-Type", "application/octet-stream"}}, std::move(body), 0, false};
}

}  // namespace

// The order matters: the notice is set before its routes exist, and listFiles must fill manifest_
// before the manifest and file routes are built from it.
AssetServer::AssetServer(const std::string& resourcesDirectory, bool tls, StatusSwitch& failures)
    : failures_(failures), http_(tls) {
    setMaintenance(MaintenanceNotice::announced());
    listFiles(resourcesDirectory);
    // The manifest is one flat array that alternates path and MD5, so two files give four
    // elements.
    engine::Array* manifest = Values::array();
    for (const auto& [path, md5] : manifest_) {
        manifest->add(Values::text(path));
        manifest->add(Values::text(md5));
    }
    const std::string manifestText = engine::json::write(manifest);
    // The text is captured by value because the handler outlives this constructor's local
    // variables.
    serve(kManifestPath, [manifestText](const auto&) {
        return Reply{200, {{"Content-Type", "application/json"}}, manifestText, 0, false};
    });
    const fs::path root(resourcesDirectory);
    for (const auto& entry : manifest_) {
        const std::string file = (root / entry.first).string();
        serve("/assets/" + entry.first, [file](const auto&) { return fileReply(file); });
    }
    servePages();
}

// Returns an empty string when the file cannot be opened or hashing fails, which listFiles takes
// as a sign to leave the file out. An empty file still gets a real digest.
std::string AssetServer::md5OfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "";
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return "";
    char buffer[4096];
    // The last, short read sets the fail state but still delivers bytes, hence the gcount test. A
    // file of 5000 bytes is hashed as 4096 and then 904, and the next read yields 0 and ends the
    // loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(file.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return "";
    return HexText::of(digest, length);
}

void AssetServer::listFiles(const std::string& root) {
    std::error_code error;
    std::vector<std::string> paths;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // The status is that of the entry itself, so symbolic links are not followed and do not
        // count as regular files.
        const fs::file_status status = it->symlink_status(error);
        if (error || !fs::is_regular_file(status)) continue;
        paths.push_back(fs::relative(it->path(), root, error).generic_string());
    }
    if (error) engine::log::warn("sandbox: cannot list every resource under %s", root.c_str());
    // Directory iteration has no specified order; sorting gives the same manifest for the same
    // files.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const std::string md5 = md5OfFile((fs::path(root) / path).string());
        if (!md5.empty()) manifest_.emplace_back(path, md5);
    }
}

// The notice is fetched per request, so a change shows in the next answer, while the page bodies
// are built once and captured by value.
void AssetServer::servePages() {
    auto maintenance = [this](const auto&) {
        return Reply{200, {{"Content-Type", "application/json"}}, maintenanceText(), 0, false};
    };
    serve("/production/503.json", maintenance);
    serve("/development/503.json", maintenance);
    for (const char* page : {"copyrights", "kiyaku", "privacy-policy", "purchase-guideline", "shikinkessai", "tokushoho"}) {
        const std::string body = std::string("<html><body><h1>") + page + "</h1><p>Sandbox page.</p></body></html>";
        serve(std::string("/app/") + page + ".html", [body](const auto&) {
            return Reply{200, {{"Content-Type", "text/html; charset=utf-8"}}, body, 0, false};
        });
    }
}

// Wraps the handler so that the switch is asked on each request, by path. All modes but Slow
// answer without calling the handler; Slow sends the normal reply with a delay added.
void AssetServer::serve(const std::string& path, Handler handler) {
    http_.on("GET", path, [this, path, handler](const engine::testing::LoopbackHttpServer::Request& request) {
        const auto failure = failures_.takeOwn(path);
        if (!failure) return handler(request);
        switch (failure->mode) {
            case StatusSwitch::Mode::HttpStatus: return Reply{failure->httpStatus, {}, "switched", 0, false};
            case StatusSwitch::Mode::Drop: return FailureReplies::dropped();
            case StatusSwitch::Mode::BrokenBody: return FailureReplies::brokenBody();
            case StatusSwitch::Mode::StatusBody: return FailureReplies::statusBody(failure->bodyStatus);
            case StatusSwitch::Mode::Slow: break;
        }
        Reply reply = handler(request);
        reply.delaySeconds = failure->delaySeconds;
        return reply;
    });
}

void AssetServer::setMaintenance(const MaintenanceNotice& notice) {
    engine::Dictionary* document = Values::fill(Values::dictionary(), {{"title_type", Values::text(notice.titleType)},
                                                                       {"range", Values::text(notice.range)},
                                                                       {"content", Values::text(notice.content)}});
    setMaintenanceText(engine::json::write(document));
}

// Takes the text as it is, with no check that it is JSON. The lock keeps a request from reading
// the string while it is replaced.
void AssetServer::setMaintenanceText(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    maintenanceText_ = text;
}

// Returns a copy made under the lock, so the caller can use it after the lock is released.
std::string AssetServer::maintenanceText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maintenanceText_;
}

}  // namespace sandbox
