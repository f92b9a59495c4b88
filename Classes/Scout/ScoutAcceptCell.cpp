/*
 * Shows one guild's scout offer and turns its button presses into a sound and a callback. While
 * the layout loads, onAssignMember fills the pointers registered in the constructor and
 * onResolveControlSelector supplies the button handlers; onNodeLoaded then has the binder check
 * the members. setTeamInfo skips pointers that are still null, so it has a visible effect only
 * after the layout has been loaded.
 */
#include "Classes/Scout/ScoutAcceptCell.h"

#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/KivImages.h"
#include "Classes/KivSound.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// The accept policy value that shows the automatic mark; every other value shows the manual one.
constexpr int kJoinsAtOnce = 1;

}  // namespace

ScoutAcceptCell* ScoutAcceptCell::create() { return engine::create<ScoutAcceptCell>(); }

ScoutAcceptCell::ScoutAcceptCell() {
    // The names must match those in the layout exactly, since they are the only link between a
    // layout node and its field.
    members_.add("nameLabel", nameLabel_)
        .add("commentLabel", commentLabel_)
        .add("memberLabel", memberLabel_)
        .add("lvLabel", lvLabel_)
        .add("idLabel", idLabel_)
        .add("scoutFromLabel", scoutFromLabel_)
        .add("icon", icon_)
        .add("acceptPolicyAuto", acceptPolicyAuto_)
        .add("acceptPolicyManual", acceptPolicyManual_)
        .add("infoButton", infoButton_)
        .add("acceptButton", acceptButton_)
        .add("denyButton", denyButton_);
    // The layout counts from 1 and the array from 0: "cond1" to "cond4" fill conditionLabels_[0]
    // to [3].
    for (int i = 0; i < kConditionCount; ++i) members_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
}

// Names meant for another target are refused before the binder sees them.
bool ScoutAcceptCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> ScoutAcceptCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this cell has no handler for the name.
    if (target != this) return {};
    return kiv::controlHandler<ScoutAcceptCell>(this, name,
                                                {{"onDetailPushed", &ScoutAcceptCell::onDetailPushed},
                                                 {"onScoutAcceptPushed", &ScoutAcceptCell::onScoutAcceptPushed},
                                                 {"onScoutDenyPushed", &ScoutAcceptCell::onScoutDenyPushed}});
}

void ScoutAcceptCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void ScoutAcceptCell::setTeamInfo(const Team& team) {
    if (nameLabel_ != nullptr) nameLabel_->setString(team.name);
    if (commentLabel_ != nullptr) commentLabel_->setString(team.getIntroduction());
    if (memberLabel_ != nullptr) {
        memberLabel_->setString(std::to_string(team.getMemberCount()) + "/" + std::to_string(team.getMaxMemberCount()));
    }
    if (icon_ != nullptr) {
        // When no frame is found for the leader's unit, the icon keeps the one it had.
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(team.leaderAvatarKivId)) icon_->setSpriteFrame(face);
    }
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(team.getTotalBuildingLevel()));
    if (idLabel_ != nullptr) idLabel_->setString(std::to_string(team.getTeamId()));
    // Exactly one of the two policy marks is made visible and the other hidden, so a cell filled
    // again with another team shows no leftover mark.
    const bool joinsAtOnce = team.getAcceptPolicy() == kJoinsAtOnce;
    if (acceptPolicyAuto_ != nullptr) acceptPolicyAuto_->setVisible(joinsAtOnce);
    if (acceptPolicyManual_ != nullptr) acceptPolicyManual_->setVisible(!joinsAtOnce);
    // The texts come from the same function as the guild info cell's and must number at least
    // kConditionCount, as the loop below indexes them without a check.
    const auto texts = TeamInfoCellNode::conditionTexts(team);
    for (int i = 0; i < kConditionCount; ++i) {
        if (conditionLabels_[i] != nullptr) conditionLabels_[i]->setString(texts[static_cast<std::size_t>(i)]);
    }
}

// The sound plays even when no callback is set, so a press is still heard.
void ScoutAcceptCell::pushed(const Callback& callback) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (callback) callback();
}

void ScoutAcceptCell::onDetailPushed(engine::Ref*, engine::Control::EventType) { pushed(detail_); }
void ScoutAcceptCell::onScoutAcceptPushed(engine::Ref*, engine::Control::EventType) { pushed(accept_); }
void ScoutAcceptCell::onScoutDenyPushed(engine::Ref*, engine::Control::EventType) { pushed(deny_); }
