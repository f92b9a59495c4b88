#include "android/EngineAppInit.h"

#include <android/log.h>

#include "Classes/GameApplication.h"

extern "C" void engineAppInit(JNIEnv*) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "engineAppInit");
    // Lives until the process ends; the engine only ever reaches it as its application.
    static GameApplication* application = new GameApplication();
    (void)application;
}
