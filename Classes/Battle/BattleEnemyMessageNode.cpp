#include "Classes/Battle/BattleEnemyMessageNode.h"

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

// The first line of a long text, a line break and the whole rest; a short text unchanged.
std::string splitAfterFirstLine(const std::string& text, int lineCharacters) {
    const std::string first = kiv::multiByteSubstring(text, 0, lineCharacters);
    if (first.size() >= text.size()) return text;
    return first + "\n" + text.substr(first.size());
}

}  // namespace

BattleEnemyMessageNode* BattleEnemyMessageNode::create() { return engine::create<BattleEnemyMessageNode>(); }

BattleEnemyMessageNode::~BattleEnemyMessageNode() {
    if (running != nullptr) running->setDelegate(nullptr);
}

bool BattleEnemyMessageNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "messageLabel") return (messageLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "baseSprite") return (baseSprite = dynamic_cast<engine::Scale9Sprite*>(node)) != nullptr;
    return false;
}

void BattleEnemyMessageNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, messageLabel, "messageLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, baseSprite, "baseSprite");
}

void BattleEnemyMessageNode::showMessage(const std::string& text, float delay) {
    if (running != nullptr) return;
    if (messageLabel != nullptr) {
        messageLabel->setString(splitAfterFirstLine(text, kLineCharacters));
        if (baseSprite != nullptr) {
            const engine::Size size = messageLabel->getContentSize();
            baseSprite->setPreferredSize(engine::Size(size.width + kMargin, size.height + kMargin));
        }
    }
    running = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (running == nullptr) return;
    running->setDelegate(this);
    scheduleOnce(
        [this](float) {
            setVisible(true);
            if (running != nullptr) running->runAnimationsForSequenceNamed(kShowTimeline);
        },
        delay, kShowKey);
}

void BattleEnemyMessageNode::completedAnimationSequenceNamed(const std::string& name) {
    if (name != kShowTimeline || running == nullptr) return;
    setVisible(false);
    running->setDelegate(nullptr);
    running = nullptr;
}
