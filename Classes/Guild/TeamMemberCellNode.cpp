/*
 * Shows one member tile by writing to nodes that the layout binds by name. While the layout loads,
 * onAssignMember fills the pointers, which stay null for nodes the layout leaves out, and
 * onNodeLoaded then adds the power label's shadow. After that the setters each change one aspect,
 * and showMember runs them together for a whole member.
 */
#include "Classes/Guild/TeamMemberCellNode.h"

#include "Classes/Guild/Member.h"

#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Size kPowerShadowOffset(1, -1);
const engine::Color4B kShadowColour(0, 0, 0, 81);

}  // namespace

TeamMemberCellNode* TeamMemberCellNode::create() { return engine::create<TeamMemberCellNode>(); }

TeamMemberCellNode::TeamMemberCellNode() {
    members_.add("amountLabel", amountLabel_)
        .add("typeLabel", typeLabel_)
        .add("nameLabel", nameLabel_)
        .add("rankingIcon", rankingIcon_)
        .add("dungeonNowIcon", dungeonNowIcon_)
        .add("leaderIcon", leaderIcon_)
        .add("faceIcon", faceIcon_)
        .add("base", base_)
        .add("infoArea", infoArea_)
        .add("rankingLabel", rankingLabel_)
        .add("color", color_)
        .add("monster", monster_)
        .add("empty", empty_);
}

bool TeamMemberCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void TeamMemberCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    if (amountLabel_ != nullptr) kiv::setShadow(amountLabel_, kPowerShadowOffset, kShadowColour);
}

void TeamMemberCellNode::setFaceIcon(int kivId) {
    engine::SpriteFrame* frame = kiv::getHomeIconSpriteFrame(kivId);
    // Without an image for the unit nothing is touched, so a reused tile keeps the face it showed
    // before.
    if (frame == nullptr || faceIcon_ == nullptr) return;
    faceIcon_->setSpriteFrame(frame);
    faceIcon_->setVisible(true);
}

void TeamMemberCellNode::setEmpty(bool empty) {
    if (empty_ != nullptr) empty_->setVisible(empty);
    if (monster_ != nullptr) monster_->setVisible(!empty);
}

void TeamMemberCellNode::setRank(int rank) {
    // Ranks 1 and 2 have their own image, ranks above 3 share the fourth, and all others, 0
    // included, take the third, which keeps the index within 0 to 3. Rank 7 gives medal 4, index 3
    // and the label "7"; rank 2 gives index 1 and hides the label.
    const int medal = rank > 3 ? 4 : (rank == 1 || rank == 2 ? rank : 3);
    kiv::changeSpriteImage(rankingIcon_, kRankImages[medal - 1]);
    if (rankingIcon_ != nullptr) rankingIcon_->setVisible(true);
    if (rankingLabel_ == nullptr) return;
    rankingLabel_->setVisible(rank > 3);
    if (rank > 3) rankingLabel_->setString(std::to_string(rank));
}

void TeamMemberCellNode::setPower(int power) {
    // Stored even when the layout has no label, so getPower still answers.
    power_ = power;
    if (amountLabel_ != nullptr) {
        amountLabel_->setString(std::to_string(power));
        amountLabel_->setVisible(true);
    }
    if (infoArea_ != nullptr) infoArea_->setVisible(true);
}

void TeamMemberCellNode::setSelf(bool self) {
    const engine::Color3B colour = self ? engine::Color3B::YELLOW : engine::Color3B::WHITE;
    if (nameLabel_ != nullptr) nameLabel_->setColor(colour);
    if (amountLabel_ != nullptr) amountLabel_->setColor(colour);
    kiv::changeSpriteImage(infoArea_, self ? kSelfNameArea : kOtherNameArea);
}

void TeamMemberCellNode::showMember(const Member& member, bool self) {
    if (leaderIcon_ != nullptr) leaderIcon_->setVisible(member.getRole() == Member::kRoleLeader);
    setRank(member.rank);
    if (nameLabel_ != nullptr) {
        nameLabel_->setString(member.name);
        nameLabel_->setVisible(true);
    }
    if (infoArea_ != nullptr) infoArea_->setVisible(true);
    setFaceIcon(member.avatarKivId);
    setPower(member.power);
    setSelf(self);
    // Brings the member's part back on a tile that showed an empty place before.
    setEmpty(false);
}
