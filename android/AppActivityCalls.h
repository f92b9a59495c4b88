#pragma once

#include <string>

// The game-service methods of the Android side's main activity, "engine/app/AppActivity". A
// missing method makes isSignedIn_JNI answer false and the others do nothing. Main thread only.
void unlockAchievement_JNI(const std::string& achievementId);
bool isSignedIn_JNI();
// The outcome comes back later through the activity's sign-in natives.
void signIn_JNI();
void signOut_JNI();
