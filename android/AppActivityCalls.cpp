/*
 * Forwards each game-service request to a static Java method through a short-lived JavaStaticCall,
 * which is looked up again every time.
 */
#include "android/AppActivityCalls.h"

#include "android/JavaStaticCall.h"

namespace {

constexpr const char* kActivityClass = "engine/app/AppActivity";

void callWithoutArguments(const char* method) {
    JavaStaticCall call(kActivityClass, method, "()V");
    if (call.found()) call.callVoid();
}

}  // namespace

void unlockAchievement_JNI(const std::string& achievementId) {
    // The signature string must match the Java method exactly, or the lookup finds nothing.
    JavaStaticCall call(kActivityClass, "unlockAchievement", "(Ljava/lang/String;)V");
    if (call.found()) call.callVoid(call.newString(achievementId));
}

bool isSignedIn_JNI() {
    JavaStaticCall call(kActivityClass, "isSignedIn", "()Z");
    // A Java exception also answers false.
    return call.found() && call.callBoolean();
}

void signIn_JNI() { callWithoutArguments("gameServicesSignIn"); }

void signOut_JNI() { callWithoutArguments("signOut"); }
