// The entry the Java VM runs when the Android side loads the game library: it hands the VM to
// the engine's Java-side glue. The game's natives are bound by their exported names.
#include <jni.h>

#include "engine/platform/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
