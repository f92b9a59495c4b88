/*
 * Shows one guild in a cell and passes the player's actions on to a delegate, which decides what
 * they do. setTeamInfo copies the guild's values into whichever labels and buttons the layout has
 * bound, so one class serves layouts with different parts. Button pushes arrive through the
 * selectors resolved at loading. The leader's icon works differently: the cell's own touch
 * listener starts a timer, and the delegate hears of it only if the finger is still on the icon
 * when the time is up.
 */
#include "Classes/Guild/TeamInfoCellNode.h"

#include <cstdio>

#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamCondition.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

// The image of a request button type, "%s" empty for the normal and disabled states and "_down"
// for the highlighted one.
const char* requestButtonFormat(TeamInfoCellNode::RequestButtonType type) {
    switch (type) {
        case TeamInfoCellNode::Join: return "team/teamJoinButton%s.png";
        case TeamInfoCellNode::Apply: return "team/teamApplyButton%s.png";
        case TeamInfoCellNode::Withdraw: return "team/teamJoinCancelButton%s.png";
    }
    // Reached only by a value outside the enum, which gets the join image.
    return "team/teamJoinButton%s.png";
}

// Puts the suffix into the format: "team/teamJoinButton%s.png" with "_down" gives
// "team/teamJoinButton_down.png". The longest name made from the formats above has 34 characters,
// well within the buffer, and snprintf would cut a longer one.
std::string withSuffix(const char* format, const char* suffix) {
    char name[128];
    std::snprintf(name, sizeof name, format, suffix);
    return name;
}

}  // namespace

TeamInfoCellNode* TeamInfoCellNode::create() { return engine::create<TeamInfoCellNode>(); }

TeamInfoCellNode::TeamInfoCellNode() {
    members_.add("nameLabel", nameLabel_)
        .add("teamLabel", teamLabel_)
        .add("memberLabel", memberLabel_)
        .add("lvLabel", lvLabel_)
        .add("idLabel", idLabel_)
        .add("acceptPolicy", acceptPolicy_)
        .add("faceIcon", faceIcon_)
        .add("infoButton", infoButton_);
    // Binds the layout names "cond1", "cond2" and so on to the array from index 0, so the number
    // in the name is one more than the index.
    for (int i = 0; i < kConditionCount; ++i) members_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
    // Kept in a binder of their own because onNodeLoaded checks only members_: a layout may leave
    // these out, and the code that uses them tests for null.
    optionalMembers_.add("scoutFromLabel", scoutFromLabel_)
        .add("joinButton", joinButton_)
        .add("acceptButton", acceptButton_)
        .add("denyButton", denyButton_);
}

// --- Layout binding ---------------------------------------------------------------------------

bool TeamInfoCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // The optional names are tried only when the required ones do not know the member.
    return target == this && (members_.assign(memberName, node) || optionalMembers_.assign(memberName, node));
}

// Returns an empty function for a foreign target or an unknown selector. The handler returned
// holds a plain pointer to this cell, so it must not be called after the cell is gone.
std::function<void(engine::Ref*, engine::Control::EventType)> TeamInfoCellNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamInfoCellNode::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onDetailPushed", &TeamInfoCellNode::onDetailPushed},
        {"onRequestPushed", &TeamInfoCellNode::onRequestPushed},
        {"onScoutAcceptPushed", &TeamInfoCellNode::onScoutAcceptPushed},
        {"onScoutDenyPushed", &TeamInfoCellNode::onScoutDenyPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            // The copy by name is needed because a structured binding cannot be captured directly
            // in C++17.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamInfoCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Has to wait until the layout is bound, since it works on faceIcon_.
    registerTouchListener();
}

// --- The guild --------------------------------------------------------------------------------

void TeamInfoCellNode::setTeamInfo(Team* team) {
    if (team == nullptr) return;
    if (nameLabel_ != nullptr) nameLabel_->setString(team->name);
    if (teamLabel_ != nullptr) teamLabel_->setString(team->getIntroduction());
    if (memberLabel_ != nullptr) {
        // Members over the maximum, such as "12/30".
        memberLabel_->setString(std::to_string(team->getMemberCount()) + "/" +
                                std::to_string(team->getMaxMemberCount()));
    }
    showLeaderIcon(team->leaderAvatarKivId);
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(team->getTotalBuildingLevel()));
    if (idLabel_ != nullptr) idLabel_->setString(std::to_string(team->getTeamId()));
    const bool joinsAtOnce = team->getAcceptPolicy() == 1;
    kiv::changeSpriteImage(acceptPolicy_, joinsAtOnce ? kAutoPolicyImage : kManualPolicyImage);
    // Chooses between Join and Apply only, so a caller that wants the Withdraw image must call
    // setRequestButton after setTeamInfo, not before.
    setRequestButton(joinsAtOnce ? Join : Apply);
    const auto texts = conditionTexts(*team);
    for (int i = 0; i < kConditionCount; ++i) {
        if (conditionLabels_[i] != nullptr) conditionLabels_[i]->setString(texts[static_cast<std::size_t>(i)]);
    }
    if (scoutFromLabel_ != nullptr) {
        char text[512];
        // Text beyond 511 bytes is cut off by snprintf.
        std::snprintf(text, sizeof text, kScoutFromFormat, team->name.c_str(), team->getLeaderName().c_str());
        scoutFromLabel_->setString(text);
        scoutFromLabel_->setVisible(true);
    }
}

// Gives the same face to all three states, so the icon looks alike when pressed or disabled.
// Without an image for the unit the icon keeps the face it had, which in a reused cell is that of
// the previous guild.
void TeamInfoCellNode::showLeaderIcon(int unitId) {
    if (faceIcon_ == nullptr) return;
    engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(unitId);
    if (face == nullptr) return;
    for (auto state :
         {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED, engine::Control::State::DISABLED}) {
        faceIcon_->setBackgroundSpriteFrameForState(face, state);
    }
}

// The order here is the order of the labels: "cond1" gets the minimum level, "cond2" and "cond3"
// the two atmospheres and "cond4" the play time. Moving an entry moves its text to another label.
std::array<std::string, TeamInfoCellNode::kConditionCount> TeamInfoCellNode::conditionTexts(const Team& team) {
    return {
        TeamCondition::textOfValue(TeamCondition::getMinLevelParamArray(), TeamCondition::getMinLevelTexts(),
                                   team.getMinLevel()),
        TeamCondition::textOfValue(TeamCondition::getAtmosphere1ParamArray(), TeamCondition::getAtmosphere1Texts(),
                                   team.getAtmosphere1()),
        TeamCondition::textOfValue(TeamCondition::getAtmosphere2ParamArray(), TeamCondition::getAtmosphere2Texts(),
                                   team.getAtmosphere2()),
        TeamCondition::textOfValue(TeamCondition::getPlayTimeParamArray(), TeamCondition::getPlayTimeTexts(),
                                   team.getPlayTime()),
    };
}

// Does nothing in a layout without a join button. The two images are handled apart, so if one is
// missing the other is still set and the state concerned keeps its old image.
void TeamInfoCellNode::setRequestButton(RequestButtonType type) {
    if (joinButton_ == nullptr) return;
    const char* format = requestButtonFormat(type);
    engine::SpriteFrame* normal = kiv::createSpriteFrame(withSuffix(format, ""));
    engine::SpriteFrame* down = kiv::createSpriteFrame(withSuffix(format, "_down"));
    if (normal != nullptr) {
        joinButton_->setBackgroundSpriteFrameForState(normal, engine::Control::State::NORMAL);
        joinButton_->setBackgroundSpriteFrameForState(normal, engine::Control::State::DISABLED);
        // The size follows the normal image, as the images of the types may differ in size; the
        // highlighted image does not change it.
        joinButton_->setPreferredSize(normal->getOriginalSize());
    }
    if (down != nullptr) joinButton_->setBackgroundSpriteFrameForState(down, engine::Control::State::HIGHLIGHTED);
}

// Uses no cell, only the parent and the guild, so a delegate can call it from onTeamInfoIconPushed
// as TeamIdSearchLayer does. The sound comes even if the popup cannot be made.
void TeamInfoCellNode::showLeaderProfile(engine::Node* parent, const Team& team) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr || parent == nullptr) return;
    // Added first so that the parent holds the popup before the lookup begins.
    parent->addChild(profile);
    profile->findUser(team.getLeaderUserId());
}

// --- Buttons ----------------------------------------------------------------------------------

void TeamInfoCellNode::onDetailPushed(engine::Ref* sender, engine::Control::EventType) {
    if (delegate_ != nullptr && isButtonContainedInView(dynamic_cast<engine::Node*>(sender))) {
        delegate_->onTeamInfoDetailPushed(this);
    }
}

void TeamInfoCellNode::onRequestPushed(engine::Ref* sender, engine::Control::EventType) {
    if (delegate_ != nullptr && isButtonContainedInView(dynamic_cast<engine::Node*>(sender))) {
        delegate_->onTeamInfoRequestPushed(this);
    }
}

void TeamInfoCellNode::onScoutAcceptPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onTeamScoutAcceptPushed(this);
}

void TeamInfoCellNode::onScoutDenyPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onTeamScoutDenyPushed(this);
}

// Tells whether enough of the button shows in the scroll view around the cell. The scroll view is
// looked for exactly two levels up, as the parent of the cell's container; a cell placed anywhere
// else, or a button without a parent, counts as visible.
bool TeamInfoCellNode::isButtonInScrollView(const engine::Node* cell, engine::Node* button) {
    engine::Node* container = cell->getParent();
    auto* scrollView = container != nullptr ? dynamic_cast<engine::ScrollView*>(container->getParent()) : nullptr;
    if (scrollView == nullptr || button == nullptr || button->getParent() == nullptr) return true;
    const engine::Rect box = button->getBoundingBox();
    const engine::Size& view = scrollView->getViewSize();
    const engine::Rect visible(0, 0, view.width, view.height);
    // Tests two points on the button's vertical middle line, at one and two thirds of its height,
    // so a little may be cut off. A button 30 high whose lower edge is at -5 in the view has its
    // points at 5 and 15 and passes; at -12 the lower point is at -2 and it fails.
    for (float share : {1.0f / 3, 2.0f / 3}) {
        const engine::Vec2 inButtonParent(box.getMidX(), box.getMinY() + box.size.height * share);
        // The bounding box is in the coordinates of the button's parent, so the point goes through
        // world space to reach those of the scroll view.
        const engine::Vec2 world = button->getParent()->convertToWorldSpace(inButtonParent);
        if (!visible.containsPoint(scrollView->convertToNodeSpace(world))) return false;
    }
    return true;
}

// --- Long press on the leader's icon ----------------------------------------------------------

void TeamInfoCellNode::registerTouchListener() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The icon is pressed through the cell's listener, not the button's own.
    if (faceIcon_ != nullptr) dispatcher->removeEventListenersForTarget(faceIcon_);
    kiv::listenForTouches(this, this, false);
}

// Claims only touches that start on a visible icon; returning true is what brings the later moved,
// ended and cancelled calls to this cell.
bool TeamInfoCellNode::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (faceIcon_ == nullptr || !faceIcon_->isVisible() || !kiv::isTouchInside(faceIcon_, touch)) return false;
    pressed_ = true;
    // The timer is not stopped when the finger lifts or slides off. longTouch looks at pressed_
    // when it fires, and that flag decides.
    scheduleOnce(schedule_selector(TeamInfoCellNode::longTouch), kLongPressSeconds);
    return true;
}

// Sliding off the icon ends the press for good: coming back does not set pressed_ again, so the
// player has to lift the finger and start over.
void TeamInfoCellNode::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (faceIcon_ == nullptr || !kiv::isTouchInside(faceIcon_, touch)) pressed_ = false;
}

void TeamInfoCellNode::ccTouchEnded(engine::Touch*, engine::Event*) { pressed_ = false; }

void TeamInfoCellNode::ccTouchCancelled(engine::Touch*, engine::Event*) { pressed_ = false; }

void TeamInfoCellNode::longTouch(float) {
    if (pressed_ && delegate_ != nullptr) delegate_->onTeamInfoIconPushed(this);
    // Cleared after the report, so holding on longer does not report the same press twice.
    pressed_ = false;
}
