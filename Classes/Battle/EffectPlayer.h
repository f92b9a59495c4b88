#pragma once

#include "Classes/Battle/EffectSetting.h"
#include "engine/core/Node.h"

namespace kiv::battle {

// Plays one battle effect: its timeline animation at once, its particles and its sound after
// their delays, then removes itself from its parent after the setting's length, taking what it
// started with it. The caller places it, may scale it and adds it to a parent, before or after
// `play`. Main thread only.
class EffectPlayer : public engine::Node {
public:
    static constexpr const char* kAnimationFormat = "effects/%s/%s.sam";
    static constexpr const char* kParticleFormat = "effects/%s/%s_p.plist";
    static constexpr const char* kSection = "motion_start";

    // Autoreleased, with an empty setting.
    static EffectPlayer* create();

    void setSetting(EffectSetting value) { setting = std::move(value); }
    const EffectSetting& getSetting() const { return setting; }
    // setSetting, then play().
    void play(const EffectSetting& value);
    // Plays the current setting; a second call adds a second animation and particle system.
    void play();
    // The setting's sound, when its file is found.
    void playSoundEffect();

private:
    void addAnimation(const std::string& file);
    void addParticles(const std::string& file);

    EffectSetting setting;
};

}  // namespace kiv::battle
