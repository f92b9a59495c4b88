#include "Classes/API/ApiClientInfo.h"

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";
constexpr const char* kAssetVersionFile = "assets/__VERSION__";

// The text a static no-argument String method of the bridge returns; empty when it is missing.
std::string callBridgeText(const char* method) {
    engine::jni::MethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, kBridgeClass, method, "()Ljava/lang/String;")) return "";
    auto* text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    engine::jni::checkException(info.env);
    std::string result = engine::jni::toStdString(info.env, text);
    if (text != nullptr) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

}  // namespace

std::string ApiClientInfo::clientVersion() { return callBridgeText("getVersion"); }

std::string ApiClientInfo::osName() { return "android"; }

std::string ApiClientInfo::osVersion() { return "Android" + callBridgeText("getOsVersion"); }

std::string ApiClientInfo::assetVersion() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(files->getWritablePath() + kAssetVersionFile);
    long version = std::strtol(text.c_str(), nullptr, 10);
    return std::to_string(version);
}
