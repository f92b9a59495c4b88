// Reads the input as an asset manifest and checks what an accepted one promises: every entry
// names a file inside the asset tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/QVDownloader.h"
#include "engine/platform/LogCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<QVDownloader::DownloadAsset> assets;
    bool refusedPath = false;
    if (QVDownloader::readManifest({reinterpret_cast<const char*>(data), size}, assets, refusedPath)) {
        const std::string prefix = std::string(QVDownloader::kAssetsDirectory) + "/";
        for (const QVDownloader::DownloadAsset& asset : assets) {
            if (asset.name.rfind(prefix, 0) != 0 || !QVDownloader::isSafeManifestPath(asset.name.substr(prefix.size()))) {
                std::fprintf(stderr, "manifest entry outside the asset tree: %s\n", asset.name.c_str());
                std::abort();
            }
        }
    }
    engine::LogCapture::getInstance().clear();
    return 0;
}
