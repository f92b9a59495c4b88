#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class AnimationManager;
class Label;
class Scale9Sprite;
}  // namespace engine

// The speech bubble of an enemy's announcement (layout "Battle/BattleEnemyMessageNode"): a label
// on a nine-slice base that fits it, shown after a delay with the timeline "Show", hidden again
// when it ends. A message that comes while "Show" runs is dropped. Main thread only.
class BattleEnemyMessageNode : public engine::Node,
                               public engine::MemberAssigner,
                               public engine::NodeLoadedListener,
                               public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kShowKey = "showanim";
    static constexpr const char* kShowTimeline = "Show";
    static constexpr int kLineLength = 15;
    static constexpr float kBaseMargin = 40;

    static BattleEnemyMessageNode* create();
    ~BattleEnemyMessageNode() override;

    // The text, cut after its 15th character onto a second line, shown after the delay.
    void showMessage(const std::string& text, float delaySeconds);
    void completedAnimationSequenceNamed(const std::string& name) override;
    bool isShowing() const { return showing != nullptr; }

    engine::Label* getMessageLabel() const { return messageLabel; }
    engine::Scale9Sprite* getBaseSprite() const { return baseSprite; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* messageLabel = nullptr;
    engine::Scale9Sprite* baseSprite = nullptr;
    engine::AnimationManager* showing = nullptr;  // the layout's manager (the user object) while "Show" runs
};
