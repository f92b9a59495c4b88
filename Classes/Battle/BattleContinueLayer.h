#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class BattleRetireConfirmLayer;

// The offer to spend rare stones to come back when the local player is dying, with the retire
// confirmation inside it. Each turn start while it is shown runs its countdown. While it is shown
// it swallows every touch.
class BattleContinueLayer : public engine::Layer,
                            public engine::SelectorResolver,
                            public engine::MemberAssigner,
                            public engine::NodeLoadedListener,
                            public engine::AnimationManagerDelegate {
public:
    static constexpr int kContinueCost = 3;
    static constexpr const char* kCountdownTimeline = "continue";
    static constexpr const char* kDefaultTimeline = "Default Timeline";

    static BattleContinueLayer* create();
    ~BattleContinueLayer() override;

    void setContinueCallback(std::function<void()> callback) { continueCallback = std::move(callback); }
    void setRetireCallback(std::function<void()> callback) { retireCallback = std::move(callback); }
    // The stones the player holds; the labels show the cost and the stones before and after.
    void setVirtualCurrency(int stones);
    void countDown();
    void stopCountdownSound();
    void retire();

    void onContinueButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void onRetireButtonTapped(engine::Ref* sender, engine::Control::EventType event);

    BattleRetireConfirmLayer* getRetireConfirmLayer() const { return retireConfirmLayer; }
    bool isCountdownSoundPlaying() const { return countdownSoundPlaying; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

private:
    bool runTimeline(const std::string& name);

    engine::ControlButton* continueButton = nullptr;
    engine::ControlButton* retireButton = nullptr;
    engine::Label* vcLabel = nullptr;
    engine::Label* retireCostLabel = nullptr;
    BattleRetireConfirmLayer* retireConfirmLayer = nullptr;
    std::function<void()> continueCallback;
    std::function<void()> retireCallback;
    unsigned int countdownSoundId = 0;
    bool countdownSoundPlaying = false;
};
