/*
 * Asks the platform layer or the download manager afresh at each call and keeps no copy, so a
 * changed asset version shows at once.
 */
#include "Classes/API/ApiClientInfo.h"

#include <string>

#include "Classes/AppPlatform.h"
#include "Classes/QVDownloadManager.h"

std::string ApiClientInfo::clientVersion() { return AppPlatform::versionString(); }

std::string ApiClientInfo::osName() { return AppPlatform::osString(); }

std::string ApiClientInfo::osVersion() { return AppPlatform::osVersionString(); }

std::string ApiClientInfo::assetVersion() { return std::to_string(QVDownloadManager::getInstance()->assetVersion); }
