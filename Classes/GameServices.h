#pragma once

#include <string>

// Achievements of the game service, unlocked through the Android side's activity. Main thread only.
class GameServices {
public:
    // The id goes through unchanged; unlocking one twice is left to the game service.
    static void unlockAchievement(const std::string& achievementId);
};
