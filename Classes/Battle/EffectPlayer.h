#pragma once

#include "Classes/Battle/EffectSetting.h"
#include "engine/core/Node.h"

namespace kiv::battle {

// Plays one battle effect: the effect's timeline animation from its section "motion_start", its
// particles after their delay and its sound after its delay, then removes itself `length`
// seconds after play() (its children go with it). Callers place it, may scale it, and add it to
// a parent before or after play(). Main thread only.
class EffectPlayer : public engine::Node {
public:
    static constexpr const char* kSection = "motion_start";

    static EffectPlayer* create();

    void setSetting(EffectSetting value) { setting = std::move(value); }
    const EffectSetting& getSetting() const { return setting; }
    void play(const EffectSetting& value);
    void play();
    void playSoundEffect();

private:
    void addAnimation(const std::string& file);
    void addParticles(const std::string& file);

    EffectSetting setting;
};

}  // namespace kiv::battle
