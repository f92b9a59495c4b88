/*
 * Native side of the Java probe: keeps a count of library loads and a list of received texts,
 * which tests read through two plain C++ functions.
 */
#include "engine/tests/jvm/natives/TestNatives.h"

#include "engine/platform/jni/JniHelper.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace engine::testing {
namespace {

std::atomic<int> loadCount{0};
std::mutex echoMutex;
std::vector<std::string> echoes;

}  // namespace

int nativeLibraryLoadCount() { return loadCount.load(); }

std::vector<std::string> takeNativeEchoes() {
    std::lock_guard<std::mutex> lock(echoMutex);
    // Moves the list out and leaves it empty in one step under the lock, so no echo is lost or
    // returned twice.
    return std::exchange(echoes, {});
}

}  // namespace engine::testing

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Hands the VM to the JNI helpers when the library is loaded, before Java calls nativeEcho.
    engine::jni::setJavaVM(vm);
    ++engine::testing::loadCount;
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_enginetest_Probe_nativeEcho(JNIEnv* env, jclass /*probe*/, jstring text) {
    // Converted before taking the lock, which then covers just the append.
    std::string received = engine::jni::toStdString(env, text);
    std::lock_guard<std::mutex> lock(engine::testing::echoMutex);
    engine::testing::echoes.push_back(std::move(received));
}

}  // extern "C"
