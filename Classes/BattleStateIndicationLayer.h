#pragma once

#include <string>

#include "engine/core/Layer.h"

// The battle's "waiting for others" and "a party is joining" indications. Made by its loader
// only; the battle screen fills it.
class BattleStateIndicationLayer : public engine::Layer {
public:
    const std::string& getWaitingAnimationFile() const { return waitingAnimationFile_; }
    const std::string& getWaitingEffectFile() const { return waitingEffectFile_; }
    const std::string& getSecondWaitingEffectFile() const { return secondWaitingEffectFile_; }
    const std::string& getPartyIntrusionFile() const { return partyIntrusionFile_; }

private:
    std::string waitingAnimationFile_ = "battleEffects/rannyu_wait/effect_rannyu_wait.sam";
    std::string waitingEffectFile_ = "battleEffects/effect_rannyu_wait/effect_rannyu_wait.sam";
    std::string secondWaitingEffectFile_ = "battleEffects/effect_rannyu_wait/effect_rannyu_wait_2.sam";
    std::string partyIntrusionFile_ = "battleEffects/intrusion_party/intrusion_party.sam";
};
