/*
 * Turns the manifest's JSON text into the list of files to download, refusing paths that could
 * lead out of the asset tree. readManifest walks the array two elements at a time and puts each
 * path through isSafeManifestPath before prefixing it with the assets directory.
 */
#include "Classes/QVDownloader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Classes/QVLogger.h"
#include "engine/json/JsonDocument.h"

namespace QVDownloader {

bool isSafeManifestPath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // Runs once more when start equals the size, which is how a trailing slash is caught: "img/"
    // yields "img", then an empty segment, and is rejected. "img/a.png" ends with start at 10,
    // past its size of 9.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool readManifest(std::string_view body, std::vector<DownloadAsset>& assets, bool& refusedPath) {
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = engine::json::parseDocument(document, body);
    if (parsed.IsError()) {
        QVLogger::log(QVLogger::Debug, "%s:%d GetParseError %s\n", __PRETTY_FUNCTION__, __LINE__,
                      rapidjson::GetParseError_En(parsed.Code()));
        return false;
    }
    if (!document.IsArray() || document.Size() % 2 != 0) {
        QVLogger::log(QVLogger::Debug, "%s:%d asset list is not a list of path and digest pairs.",
                      __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    std::vector<DownloadAsset> read;
    refusedPath = false;
    for (rapidjson::SizeType i = 0; i < document.Size(); i += 2) {
        const rapidjson::Value& path = document[i];
        const rapidjson::Value& md5 = document[i + 1];
        if (!path.IsString() || !md5.IsString()) {
            QVLogger::log(QVLogger::Debug, "%s:%d asset list entry %u is not text.", __PRETTY_FUNCTION__, __LINE__,
                          static_cast<unsigned>(i / 2));
            return false;
        }
        // Built with the explicit length so that an embedded NUL survives into the string and the
        // path check can see it.
        const std::string relative(path.GetString(), path.GetStringLength());
        if (!isSafeManifestPath(relative)) {
            QVLogger::log(QVLogger::Debug, "%s:%d asset list entry %u refused: path outside the asset tree.",
                          __PRETTY_FUNCTION__, __LINE__, static_cast<unsigned>(i / 2));
            refusedPath = true;
            continue;
        }
        read.push_back({std::string(kAssetsDirectory) + "/" + relative, std::string(md5.GetString(), md5.GetStringLength())});
    }
    // Handed over only after the whole array has been read, so a malformed entry leaves the
    // caller's list as it was.
    assets = std::move(read);
    return true;
}

}  // namespace QVDownloader
