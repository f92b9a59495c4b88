/*
 * Sizes an enemy's speech bubble to its text and plays it once through the layout's animation
 * manager. showMessage takes that manager from the user object and becomes its delegate;
 * completedAnimationSequenceNamed gives it up again. The pointer "showing" spans both the delay
 * and the timeline and doubles as the busy flag.
 */
#include "Classes/Battle/BattleEnemyMessageNode.h"

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

// The text with a line break after its first 15 characters when it is longer.
std::string splitAfterFirstLine(const std::string& text) {
    // A 20-character text becomes 15 characters, a break and the last 5. The rest is cut by the
    // byte length of the first part, so multi-byte characters stay whole.
    const std::string first = kiv::multiByteSubstring(text, 0, BattleEnemyMessageNode::kLineLength);
    if (first == text) return text;
    return first + "\n" + text.substr(first.size());
}

}  // namespace

BattleEnemyMessageNode* BattleEnemyMessageNode::create() { return engine::create<BattleEnemyMessageNode>(); }

BattleEnemyMessageNode::~BattleEnemyMessageNode() {
    // Without this, a manager that outlives the node would keep a dangling delegate.
    if (showing != nullptr) showing->setDelegate(nullptr);
}

bool BattleEnemyMessageNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "messageLabel") return (messageLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "baseSprite") return (baseSprite = dynamic_cast<engine::Scale9Sprite*>(node)) != nullptr;
    return false;
}

void BattleEnemyMessageNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(messageLabel, "messageLabel");
    KIV_CHECK_LAYOUT_MEMBER(baseSprite, "baseSprite");
}

void BattleEnemyMessageNode::showMessage(const std::string& text, float delaySeconds) {
    if (showing != nullptr) return;
    if (messageLabel != nullptr) {
        messageLabel->setString(splitAfterFirstLine(text));
        if (baseSprite != nullptr) {
            // Read after setString, since the base follows the new text: a 200 by 30 label gives a
            // 240 by 70 base.
            const engine::Size size = messageLabel->getContentSize();
            baseSprite->setPreferredSize(engine::Size(size.width + kBaseMargin, size.height + kBaseMargin));
        }
    }
    // Set before the delay, so a message arriving during the wait is dropped too; without a
    // manager it stays null and nothing is shown.
    showing = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (showing == nullptr) return;
    showing->setDelegate(this);
    scheduleOnce(
        [this](float) {
            setVisible(true);
            if (showing != nullptr) showing->runAnimationsForSequenceNamed(kShowTimeline);
        },
        delaySeconds, kShowKey);
}

void BattleEnemyMessageNode::completedAnimationSequenceNamed(const std::string& name) {
    if (name != kShowTimeline || showing == nullptr) return;
    setVisible(false);
    showing->setDelegate(nullptr);
    showing = nullptr;
}
