#include "Classes/AppPlatform.h"

#include "engine/platform/jni/JniHelper.h"

namespace {

constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";

std::string getDeviceName_JNI() {
    engine::jni::MethodInfo info;
    if (!engine::jni::getStaticMethodInfo(info, kBridgeClass, "getModel", "()Ljava/lang/String;")) return "";
    auto* model = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    engine::jni::checkException(info.env);
    std::string name = engine::jni::toStdString(info.env, model);
    if (model != nullptr) info.env->DeleteLocalRef(model);
    info.env->DeleteLocalRef(info.classID);
    return name;
}

}  // namespace

std::string AppPlatform::deviceName() { return getDeviceName_JNI(); }
