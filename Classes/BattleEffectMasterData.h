#pragma once

#include <string>

namespace kiv {

// How the battle shows one effect: timing, placement by monster size and its sound.
struct BattleEffectMasterData {
    int id = 0;
    bool isFullScreen = false;
    float damagePopAt = 0;
    std::string name;
    float length = 0;
    float yS = 0;
    float yM = 0;
    float yL = 0;
    float particleStartAt = 0;
    float particleY = 0;
    std::string se;
    float seAt = 0;
};

}  // namespace kiv
