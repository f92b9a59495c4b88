#pragma once

#include <string>

namespace kiv::battle {

// What one battle effect plays: the effect name fills both placeholders of its animation file
// "effects/%s/%s.sam" and its particle file "effects/%s/%s_p.plist"; the player removes itself
// `length` seconds after it starts; the sound is a file under "se/" (none when empty).
struct EffectSetting {
    std::string name;
    float length = 0;
    float y = 0;
    float particle_start_at = 0;
    float particle_x = 0;
    float particle_y = 0;
    std::string se;
    float se_at = 0;
};

}  // namespace kiv::battle
