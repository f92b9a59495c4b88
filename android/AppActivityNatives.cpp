// The game-service natives of the Android side's main activity, bound by their exported names.
// The Android side calls them on the game's main thread.
#include <jni.h>

#include "Classes/AppPlatform.h"
#include "Classes/SaveDataManager.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_engine_app_AppActivity_wasSignedIntoGameServices(JNIEnv*, jclass) {
    return kiv::SaveDataManager::getInstance()->isLoggedIntoGameServices() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_engine_app_AppActivity_notifySignInFailed(JNIEnv*, jclass) {
    AppPlatform::onSignInToGooglePlayFailed();
}

JNIEXPORT void JNICALL Java_engine_app_AppActivity_notifySignInSuccessful(JNIEnv*, jclass) {
    AppPlatform::onSignInToGooglePlaySuccessful();
}

}  // extern "C"
