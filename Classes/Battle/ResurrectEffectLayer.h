#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
}

// The resurrection of a fallen participant over its panel: the raise animation of the local
// player's or a fellow's panel, then the heal animation with its particles, at whose end the
// layer removes itself. Main thread only.
class ResurrectEffectLayer : public engine::Layer, public engine::SamListener {
public:
    static constexpr float kHealDelaySeconds = 0.5167f;
    static constexpr float kFellowStep = 90;

    static ResurrectEffectLayer* create();
    ~ResurrectEffectLayer() override;

    void setClientOrder(int order) { clientOrder = order; }
    int getClientOrder() const { return clientOrder; }
    void play();
    void playHealEffect(float);
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;
    void OnAnimSectionEnd(int id, const std::string& section) { onSectionEnd(id, section); }

    engine::SamNode* getRaiseAnimation() const { return raise; }
    engine::SamNode* getHealAnimation() const { return heal; }

private:
    int clientOrder = 0;
    engine::SamNode* raise = nullptr;
    engine::SamNode* heal = nullptr;
};
