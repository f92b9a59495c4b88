#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QVDownloader {

// One manifest entry, copied by value.
struct DownloadAsset {
    std::string name;  // "assets/" + the manifest path; also the path under the writable directory
    std::string md5;   // the expected digest as the manifest gives it
};

// A manifest path may only name a file inside the asset tree: relative, made of non-empty
// segments other than "." and "..", without backslashes or NUL bytes.
bool isSafeManifestPath(const std::string& path);

// The asset tree under the writable directory, and the prefix of every entry's name.
inline constexpr const char* kAssetsDirectory = "assets";

// Reads a manifest, a JSON array alternating a path and its digest, into `assets` (names under
// "assets/"). False (assets untouched) when the text is not such an array; an entry whose path
// leaves the asset tree is left out and sets `refusedPath`.
bool readManifest(std::string_view body, std::vector<DownloadAsset>& assets, bool& refusedPath);

}  // namespace QVDownloader
