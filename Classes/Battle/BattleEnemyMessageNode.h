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

// The speech bubble in which the battle screen shows an enemy's announcement: its text, cut
// after the 15th character onto a second line, shown after a delay with the layout's timeline
// "Show", at the end of which the bubble hides again. A message that comes while "Show" runs is
// dropped. Main thread only.
class BattleEnemyMessageNode : public engine::Node,
                               public engine::MemberAssigner,
                               public engine::NodeLoadedListener,
                               public engine::AnimationManagerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemyMessageNode";
    static constexpr const char* kShowTimeline = "Show";
    static constexpr const char* kShowKey = "showanim";
    static constexpr int kLineCharacters = 15;
    static constexpr float kMargin = 40;

    static BattleEnemyMessageNode* create();
    ~BattleEnemyMessageNode() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void showMessage(const std::string& text, float delay);
    void completedAnimationSequenceNamed(const std::string& name) override;

    engine::Label* getMessageLabel() const { return messageLabel; }
    engine::Scale9Sprite* getBaseSprite() const { return baseSprite; }
    bool isShowing() const { return running != nullptr; }

private:
    engine::Label* messageLabel = nullptr;
    engine::Scale9Sprite* baseSprite = nullptr;
    engine::AnimationManager* running = nullptr;  // the layout's own, while "Show" is on
};
