#include "engine/platform/jni/embedded/EmbeddedJvm.h"

#include "engine/base/EngineLog.h"
#include "engine/platform/jni/JniHelper.h"

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine::jni {
namespace {

constexpr int kYoungGenerationMegabytes = 1;
constexpr int kHeapMegabytes = 64;

std::vector<std::string> vmOptions(const std::string& classPath, const std::string& nativeLibraryPath) {
    std::vector<std::string> options = {
        "-Djava.class.path=" + classPath,
        "-Xrs",
        "-Djava.awt.headless=true",
        // The stand-ins hold little, but every call allocates. With the default collector and a
        // heap sized from the machine's memory, each young region the VM takes is memory it
        // touches for the first time, so a long run's footprint creeps up by what it allocates;
        // a small young generation, collected in place, stops that within a few minutes.
        "-XX:+UseSerialGC",
        "-Xmn" + std::to_string(kYoungGenerationMegabytes) + "m",
        "-Xmx" + std::to_string(kHeapMegabytes) + "m",
    };
    if (!nativeLibraryPath.empty()) options.push_back(std::string("-D") + kNativeLibraryProperty + "=" + nativeLibraryPath);
    return options;
}

JavaVM* existingVm() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count == 0) return nullptr;
    return vm;
}

JavaVM* createVm(const std::string& classPath, const std::string& nativeLibraryPath) {
    std::vector<std::string> options = vmOptions(classPath, nativeLibraryPath);
    std::vector<JavaVMOption> vmOptionList(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) vmOptionList[i].optionString = options[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptionList.size());
    args.options = vmOptionList.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        log::error("jni: the Java VM did not start (%d)", static_cast<int>(status));
        return nullptr;
    }
    return vm;
}

// Normally the activity's static initialiser has loaded the library by now; this covers a
// stand-in that loads it only on request. Loading twice is harmless.
void loadNativeLibrary() {
    MethodInfo info;
    if (!getStaticMethodInfo(info, "engine/app/AppActivity", "loadNative", "()Z")) return;
    const bool loaded = info.env->CallStaticBooleanMethod(info.classID, info.methodID) == JNI_TRUE;
    const bool threw = checkException(info.env);
    info.env->DeleteLocalRef(info.classID);
    if (!loaded || threw) log::error("jni: the native library was not loaded");
}

}  // namespace

bool startEmbeddedJvm(const std::string& classPath, const std::string& nativeLibraryPath) {
    static std::mutex startMutex;
    static bool attempted = false;
    std::lock_guard<std::mutex> lock(startMutex);
    if (attempted) return getJavaVM() != nullptr;
    attempted = true;  // a process can create at most one VM, even after a failed attempt

    JavaVM* vm = existingVm();
    if (vm != nullptr) {
        log::warn("jni: a Java VM is already running; its class path is kept");
    } else {
        vm = createVm(classPath, nativeLibraryPath);
        if (vm == nullptr) return false;
    }
    setJavaVM(vm);
    if (!nativeLibraryPath.empty()) loadNativeLibrary();
    return true;
}

}  // namespace engine::jni
