#include "Classes/QVLogger.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/platform/jni/JniHelper.h"

namespace {

constexpr const char* kTag = "Debug";
constexpr std::size_t kFormattedCapacity = 2045;  // bytes, the terminating zero included

constexpr const char* kAnalyticsClass = "jp/co/zantok/kiv/QVLog";
constexpr const char* kSendScreenMethod = "sendScreen";
constexpr const char* kSendScreenSignature = "(Ljava/lang/String;)V";

}  // namespace

void QVLogger::log(LogType /*type*/, const char* format, ...) {
    // Room for the cut text and the newline after it.
    char buffer[kFormattedCapacity + 1];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, kFormattedCapacity, format, args);
    va_end(args);
    if (written < 0) buffer[0] = '\0';
    std::strcat(buffer, "\n");
    // Through "%s", so that a percent sign in the formatted text is never read as a directive.
    __android_log_print(ANDROID_LOG_DEBUG, kTag, "%s", buffer);
}

void QVLogger::screen(const std::string& name) {
    engine::jni::MethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, kAnalyticsClass, kSendScreenMethod, kSendScreenSignature)) return;
    jstring javaName = engine::jni::newString(info.env, name);
    if (javaName != nullptr) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, javaName);
        engine::jni::checkException(info.env);
        info.env->DeleteLocalRef(javaName);
    }
    info.env->DeleteLocalRef(info.classID);
}

void QVLogger::crash() {}

void QVLogger::setUserIdentifier(const std::string& /*userId*/) {}
