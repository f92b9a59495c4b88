/*
 * Shows one mission as a list row and reports touches on its button. The loader fills the node
 * pointers by name through onAssignMember, and onNodeLoaded then checks them and builds the
 * progress timer. After that, setMissionInfo can be called for each mission the row is to show; it
 * keeps a copy and refreshes texts, button, sprites and reward area from it. A touch goes to the
 * delegate with the row's index.
 */
#include "Classes/Mission/MissionCellNode.h"

#include <cstdio>

#include "Classes/KivUtils.h"
#include "Classes/Mission/MissionCellNodeDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kChallengeButton = "MissionCCB/images/missionChallengeButton";
constexpr const char* kGetButton = "images/presentGetButton.png";
constexpr const char* kGetButtonDown = "images/presentGetButton_down.png";
constexpr const char* kFrame = "MissionCCB/images/mission_frame.png";
constexpr const char* kFrameReceivable = "MissionCCB/images/mission_frame_receivable.png";
constexpr float kStageRewardScale = 1.5f;
const engine::Color3B kSelectedColour(255, 0, 0);
const engine::Color3B kUnselectedColour(255, 255, 255);

std::string formatted(const char* format, int first, int second) {
    // Two ints joined by "/" take at most 23 characters, and snprintf cuts off anything longer
    // than the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

}  // namespace

MissionCellNode* MissionCellNode::create() { return engine::create<MissionCellNode>(); }

MissionCellNode::MissionCellNode() {
    // These strings must match the member names that reach onAssignMember, or the pointer is not
    // filled.
    members_.add("cellBase", cellBase_)
        .add("newIcon", newIcon_)
        .add("rewardBaseSprite", rewardBaseSprite_)
        .add("progressBase", progressBase_)
        .add("rewardedSeal", rewardedSeal_)
        .add("progressBar", progressBar_)
        .add("missionIcon", missionIcon_)
        .add("label", label_)
        .add("rewardLabel", rewardLabel_)
        .add("progressLabel", progressLabel_)
        .add("rewardBaseNode", rewardBaseNode_)
        .add("button", button_);
}

bool MissionCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names meant for another target are turned down before the table is asked.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MissionCellNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onButtonTouched") {
        // The returned function captures this, so it may be called only while the cell exists.
        return [this](engine::Ref* sender, engine::Control::EventType event) { onButtonTouched(sender, event); };
    }
    return engine::SelectorResolver::onResolveControlSelector(target, name);
}

void MissionCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Both start hidden, so a row that has no mission yet shows neither mark.
    if (newIcon_ != nullptr) newIcon_->setVisible(false);
    if (rewardedSeal_ != nullptr) rewardedSeal_->setVisible(false);
    // Needs progressBar_, so it can run only after the members are assigned.
    progressTimer_ = kiv::convertSpriteToProgressBar(progressBar_);
}

// --- What the row shows -----------------------------------------------------------------------

int MissionCellNode::progressPercent(const Mission& mission) {
    // A received mission counts as full whatever its progress says, and a threshold of zero or
    // less would otherwise lead to a division by zero.
    if (mission.status == Mission::kMissionStatusReceived || mission.threshold <= 0) return 100;
    // The fraction is cut off, so 1 of 3 gives 33. No upper limit is applied here: 15 of 10 gives
    // 150.
    return static_cast<int>(static_cast<float>(mission.userProgress) * 100.0f / static_cast<float>(mission.threshold));
}

std::string MissionCellNode::goalText(const Mission& mission) {
    // A stage mission's text is composed from its stage, not taken from the description: area "A"
    // and stage "B" give "A / Bをクリア".
    if (mission.kind != Mission::kMissionTypeStage) return mission.description;
    return mission.stage.areaName + " / " + mission.stage.name + "をクリア";
}

void MissionCellNode::setMissionInfo(const Mission& mission) {
    // The copy lets the row go on working without the caller's object. updateRewardArea has to
    // come after updateSprite, because it hides the seal and the progress label that updateSprite
    // may just have shown.
    mission_ = mission;
    updateLabel();
    updateButton();
    updateSprite();
    updateRewardArea();
}

void MissionCellNode::updateLabel() {
    if (label_ != nullptr) label_->setString(goalText(mission_));
    if (rewardLabel_ != nullptr) rewardLabel_->setString(mission_.rewardText);
    if (progressLabel_ != nullptr) progressLabel_->setString(formatted("%d/%d", mission_.userProgress, mission_.threshold));
    if (progressTimer_ != nullptr) progressTimer_->setPercentage(static_cast<float>(progressPercent(mission_)));
}

void MissionCellNode::updateButton() {
    // This check also covers setButtonImages, which uses button_ without testing it.
    if (button_ == nullptr) return;
    switch (mission_.status) {
        case Mission::kMissionStatusInProgress:
            button_->setEnabled(true);
            setButtonImages(std::string(kChallengeButton) + ".png", std::string(kChallengeButton) + "_down.png");
            // A login mission in progress gets no challenge button. The other branches set
            // visibility too, so a row that showed a login mission before gets its button back.
            button_->setVisible(mission_.kind != Mission::kMissionTypeLogin);
            break;
        case Mission::kMissionStatusUnreceived:
            button_->setEnabled(true);
            setButtonImages(kGetButton, kGetButtonDown);
            button_->setVisible(true);
            break;
        // Received, and any status without a case of its own: the button stays in view but cannot
        // be pressed.
        default:
            button_->setEnabled(false);
            button_->setVisible(true);
            break;
    }
}

void MissionCellNode::updateSprite() {
    const bool inProgress = mission_.status == Mission::kMissionStatusInProgress;
    if (newIcon_ != nullptr) {
        newIcon_->setVisible(mission_.kind == Mission::kMissionTypeStage && !mission_.isRead &&
                             mission_.status != Mission::kMissionStatusReceived);
    }
    // The seal and the progress label exclude each other here: one is shown when the other is
    // hidden.
    if (rewardedSeal_ != nullptr) rewardedSeal_->setVisible(!inProgress);
    if (progressLabel_ != nullptr) progressLabel_->setVisible(inProgress);
    setFrame(missionIcon_, mission_.getIconName());
    setFrame(cellBase_, mission_.status == Mission::kMissionStatusUnreceived ? kFrameReceivable : kFrame);
}

void MissionCellNode::updateRewardArea() {
    const bool stage = mission_.kind == Mission::kMissionTypeStage;
    if (progressBase_ != nullptr) progressBase_->setVisible(!stage);
    // Stage missions show no progress, so this overrides what updateSprite decided for both nodes.
    if (stage) {
        if (rewardedSeal_ != nullptr) rewardedSeal_->setVisible(false);
        if (progressLabel_ != nullptr) progressLabel_->setVisible(false);
    }
    if (rewardBaseSprite_ == nullptr || rewardBaseNode_ == nullptr) return;
    rewardBaseSprite_->setScaleY(stage ? kStageRewardScale : 1.0f);
    rewardBaseNode_->setAnchorPoint(engine::Vec2(0, stage ? 0.5f : 0.0f));
    // The lift is half the stretched height: a height of 40 gives 40 × 1.5 × 0.5 = 30. The
    // position is computed from the sprite's own Y each time, so repeated calls do not add up.
    const float lift = stage ? rewardBaseSprite_->getContentSize().height * kStageRewardScale * 0.5f : 0.0f;
    rewardBaseNode_->setPosition(engine::Vec2(rewardBaseNode_->getPositionX(), rewardBaseSprite_->getPositionY() + lift));
}

void MissionCellNode::setButtonImages(const std::string& normal, const std::string& highlighted) {
    // If a sprite cannot be created, the button keeps its present picture for that state.
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(normal)) {
        button_->setBackgroundSpriteForState(sprite, engine::Control::State::NORMAL);
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(highlighted)) {
        button_->setBackgroundSpriteForState(sprite, engine::Control::State::HIGHLIGHTED);
    }
}

void MissionCellNode::setFrame(engine::Sprite* sprite, const std::string& file) {
    if (sprite == nullptr) return;
    // Without a frame for the file, the sprite keeps the one it has.
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(file)) sprite->setSpriteFrame(frame);
}

// --- Touch ------------------------------------------------------------------------------------

bool MissionCellNode::isEnabled() const { return button_ != nullptr && button_->isEnabled(); }

void MissionCellNode::selected() {
    if (label_ != nullptr) label_->setColor(kSelectedColour);
}

void MissionCellNode::unselected() {
    if (label_ != nullptr) label_->setColor(kUnselectedColour);
}

void MissionCellNode::onButtonTouched(engine::Ref*, engine::Control::EventType) {
    // The index is tested before the cast, since -1 would turn into a huge unsigned row number.
    if (delegate_ != nullptr && getIdx() >= 0) delegate_->onButtonTouched(static_cast<unsigned>(getIdx()));
}
