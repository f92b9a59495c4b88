#pragma once

#include <string>

namespace kiv::battle {

// What one battle effect plays: the name fills both placeholders of "effects/%s/%s.sam" (the
// animation) and "effects/%s/%s_p.plist" (the particles); the effect removes itself `length`
// seconds after it starts. Offsets are in points from the player's centre; times in seconds.
struct EffectSetting {
    std::string name;
    float length = 0;
    float y = 0;
    float particle_start_at = 0;
    float particle_x = 0;
    float particle_y = 0;
    std::string se;  // a file under "se/"; empty for no sound
    float se_at = 0;
};

}  // namespace kiv::battle
