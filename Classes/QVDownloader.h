#pragma once

#include <string>

namespace QVDownloader {

// One manifest entry, copied by value.
struct DownloadAsset {
    std::string name;  // "assets/" + the manifest path; also the path under the writable directory
    std::string md5;   // the expected digest as the manifest gives it
};

// A manifest path may only name a file inside the asset tree: relative, made of non-empty
// segments other than "." and "..", without backslashes or NUL bytes.
bool isSafeManifestPath(const std::string& path);

}  // namespace QVDownloader
