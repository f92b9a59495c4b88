/*
 * Passes achievement ids on to the JNI call and keeps no state.
 */
#include "Classes/GameServices.h"

#include "android/AppActivityCalls.h"

void GameServices::unlockAchievement(const std::string& achievementId) { unlockAchievement_JNI(achievementId); }
