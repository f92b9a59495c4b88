/*
 * Fills one row with a fellow's data and turns presses on its three menu buttons into callbacks.
 * The constructor ties layout names to fields, the layout reader then fills those fields through
 * onAssignMember and fetches the button handlers from onResolveMenuSelector, and onNodeLoaded
 * checks the result. The setters write straight into the bound widgets and skip the ones that are
 * null, so a value set before the layout is read does not appear later.
 */
#include "Classes/BattleResult/DungeonFellowNode.h"

#include <array>

#include "Classes/KivImages.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

// Row backgrounds by index: 0 is green, 1 yellow, 2 blue. setIndex takes its upper bound from the
// size of this array.
constexpr std::array<const char*, 3> kRowFrames = {"fellow_green.png", "fellow_yellow.png", "fellow_blue.png"};

}  // namespace

DungeonFellowNode* DungeonFellowNode::create() { return engine::create<DungeonFellowNode>(); }

DungeonFellowNode::DungeonFellowNode() {
    members_.add("base", base_)
        .add("nameLabel", nameLabel_)
        .add("lvLabel", lvLabel_)
        .add("powerLabel", powerLabel_)
        .add("teamNameLabel", teamNameLabel_)
        .add("teamIcon", teamIcon_)
        .add("scoutButton", scoutButton_)
        .add("mvpButton", mvpButton_)
        .add("iconButton", iconButton_);
}

// Takes only members addressed to this row; false tells the caller that the member was not taken
// here.
bool DungeonFellowNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// An empty function means that the name is not handled here. The handlers hold a plain pointer to
// this row and must not be called after it is gone.
std::function<void(engine::Ref*)> DungeonFellowNode::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onScoutPushed") return [this](engine::Ref* sender) { onScoutPushed(sender); };
    if (name == "onMVPPushed") return [this](engine::Ref* sender) { onMVPPushed(sender); };
    if (name == "onIconPushed") return [this](engine::Ref* sender) { onIconPushed(sender); };
    return {};
}

// The three buttons are menu items, resolved in onResolveMenuSelector, so no control handler is
// offered.
std::function<void(engine::Ref*, engine::Control::EventType)> DungeonFellowNode::onResolveControlSelector(
    engine::Ref*, const std::string&) {
    return {};
}

void DungeonFellowNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// The index is stored even when it has no background: setIndex(3) makes getIndex return 3 and
// leaves the current frame in place.
void DungeonFellowNode::setIndex(int index) {
    index_ = index;
    if (base_ == nullptr || index < 0 || index >= static_cast<int>(kRowFrames.size())) return;
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kRowFrames[static_cast<std::size_t>(index)]);
    if (frame != nullptr) base_->setSpriteFrame(frame);
}

void DungeonFellowNode::setFellowInfo(const kiv::Fellow& fellow) {
    if (nameLabel_ != nullptr) nameLabel_->setString(fellow.name);
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(fellow.power));
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(fellow.lv));
    if (teamNameLabel_ != nullptr) teamNameLabel_->setString(fellow.teamName);
    if (iconButton_ == nullptr) return;
    // The first unit of the deck counts as the leader; leaderKivId is used only when the deck is
    // empty.
    const int leaderId = fellow.deckKivs.empty() ? fellow.leaderKivId : fellow.deckKivs.front().id;
    if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(leaderId)) {
        // The same face goes into all three states, so the icon keeps its picture while pressed or
        // disabled. Without a face the old frames stay.
        iconButton_->setNormalSpriteFrame(face);
        iconButton_->setSelectedSpriteFrame(face);
        iconButton_->setDisabledSpriteFrame(face);
    }
}

void DungeonFellowNode::setTeamIconVisible(bool visible) {
    if (teamIcon_ != nullptr) teamIcon_->setVisible(visible);
}

void DungeonFellowNode::setMVPButtonEnabled(bool enabled) {
    if (mvpButton_ != nullptr) mvpButton_->setEnabled(enabled);
}

void DungeonFellowNode::setScoutButtonStatus(ScoutButtonStatus status) {
    // Stored before the null test, so getScoutButtonStatus reports the last request even when the
    // layout has no scout button.
    scoutStatus_ = status;
    if (scoutButton_ == nullptr) return;
    scoutButton_->setVisible(status != Hidden);
    // Scouted is the one status that blocks presses: the button stays visible but disabled, and so
    // shows the frame set below.
    scoutButton_->setEnabled(status != Scouted);
    const char* disabledImage = status == EnabledFull ? kScoutDisabledImage : status == Scouted ? kScoutedImage : nullptr;
    if (disabledImage == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(disabledImage)) scoutButton_->setDisabledSpriteFrame(frame);
}

// The sound plays even when no callback is set. The test is needed because calling an empty
// std::function throws std::bad_function_call.
void DungeonFellowNode::pushed(const Callback& callback) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (callback) callback();
}

void DungeonFellowNode::onIconPushed(engine::Ref*) { pushed(onIcon_); }
void DungeonFellowNode::onScoutPushed(engine::Ref*) { pushed(onScout_); }
void DungeonFellowNode::onMVPPushed(engine::Ref*) { pushed(onMvp_); }
