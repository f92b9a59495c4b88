/*
 * Shows a count as a label over one of two backdrops chosen by its size. The layout loader first
 * hands over the three members by name, then onNodeLoaded checks them; setBadgeNumber afterwards
 * only switches visibility and text. Members the layout did not supply stay null and are skipped.
 */
#include "Classes/BadgeNode.h"

#include <algorithm>

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

void setVisibleIfSet(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

BadgeNode* BadgeNode::create() { return engine::create<BadgeNode>(); }

void BadgeNode::setBadgeNumber(int n) {
    // Both backdrops are hidden first, so a count that crosses 100 in either direction never
    // leaves the two showing together.
    setVisibleIfSet(badgeS_, false);
    setVisibleIfSet(badgeL_, false);
    if (n < 1) {
        setVisibleIfSet(numberLabel_, false);
        setVisible(false);
        return;
    }
    setVisible(true);
    setVisibleIfSet(numberLabel_, true);
    // 99 takes the small backdrop and 100 the large one; 1500 takes the large one too and reads
    // "999".
    setVisibleIfSet(n < kLargeBadgeFrom ? badgeS_ : badgeL_, true);
    if (numberLabel_ != nullptr) numberLabel_->setString(std::to_string(std::min(n, kLargestShown)));
}

engine::Sprite* BadgeNode::getBadgeSprite() const {
    // While the badge is hidden neither backdrop is visible, so this falls back to badgeS_.
    return badgeL_ != nullptr && badgeL_->isVisible() ? badgeL_ : badgeS_;
}

void BadgeNode::setOpacity(std::uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    for (engine::Node* member : {static_cast<engine::Node*>(badgeS_), static_cast<engine::Node*>(badgeL_),
                                 static_cast<engine::Node*>(numberLabel_)}) {
        if (member != nullptr) member->setOpacity(opacity);
    }
}

bool BadgeNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "badgeS") return (badgeS_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "badgeL") return (badgeL_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "numberLabel") return (numberLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

void BadgeNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(badgeS_, "badgeS");
    KIV_CHECK_LAYOUT_MEMBER(badgeL_, "badgeL");
    KIV_CHECK_LAYOUT_MEMBER(numberLabel_, "numberLabel");
}
