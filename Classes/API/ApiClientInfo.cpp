#include "Classes/API/ApiClientInfo.h"

#include <cstdlib>

#include "Classes/AppPlatform.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kAssetVersionFile = "assets/__VERSION__";

}  // namespace

std::string ApiClientInfo::clientVersion() { return AppPlatform::versionString(); }

std::string ApiClientInfo::osName() { return AppPlatform::osString(); }

std::string ApiClientInfo::osVersion() { return AppPlatform::osVersionString(); }

std::string ApiClientInfo::assetVersion() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(files->getWritablePath() + kAssetVersionFile);
    long version = std::strtol(text.c_str(), nullptr, 10);
    return std::to_string(version);
}
