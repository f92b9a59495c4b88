#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The player's stamina as a number and a gauge, shown for a moment when a wave starts.
class BattleStaminaIndicator : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kGaugeDelaySeconds = 0.2f;
    static constexpr float kGaugeSeconds = 0.5f;

    static BattleStaminaIndicator* create();

    // "current/max", and the gauge at current x 100 / max percent (0 for a maximum of 0 or less).
    void setStamina(int current, int max);
    // Shows the numbers and the variant's frame, fades in, holds, fades out and hides; the normal
    // variant's gauge moves to the new stamina on the way.
    void startAnimation(int current, int max, bool beginner);

    engine::ProgressTimer* getGauge() const { return gauge; }
    engine::Label* getStaminaLabel() const { return staminaLabel; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showNumbers(int current, int max);

    engine::Sprite* progress = nullptr;
    engine::ProgressTimer* gauge = nullptr;  // took the place of "progress" in its parent
    engine::Label* staminaLabel = nullptr;
    engine::Node* forNormalMode = nullptr;
    engine::Node* forBeginnerMode = nullptr;
};
