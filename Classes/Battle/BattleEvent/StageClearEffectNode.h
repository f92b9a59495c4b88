#pragma once

#include <array>

#include "engine/core/Node.h"

namespace BattleEvent {

// The stage-clear effect: the music stops for the clear jingle, two particle systems burst and
// fade, and the clear banner animation plays. Main thread only.
class StageClearEffectNode : public engine::Node {
public:
    static constexpr const char* kBanner = "battleEffects/stageClear/insert_stageClear.sam";
    static constexpr float kParticleHold = 2.0f;
    static constexpr float kParticleFade = 1.0f;

    static StageClearEffectNode* create();

    static const std::array<const char*, 2>& getPtcFiles();
    void play();
};

}  // namespace BattleEvent
