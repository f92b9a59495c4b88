/*
 * Binds a ranking row's layout members and turns its button events into delegate calls. The
 * constructor registers the member names, the layout reader then fills the fields and resolves the
 * two selectors, and onNodeLoaded checks the result. A touch on the leader's icon arms a flag and
 * a timer; when the timer fires, the flag decides whether the touch counts as a hold.
 */
#include "Classes/Ranking/RankingCellNode.h"

#include "Classes/Ranking/RankingCellNodeDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kLongTouchKey = "RankingCellNode::longTouch";

}  // namespace

RankingCellNode* RankingCellNode::create() { return engine::create<RankingCellNode>(); }

RankingCellNode::RankingCellNode() {
    members_.add("nameLabel1", nameLabel1)
        .add("nameLabel2", nameLabel2)
        .add("scoreLabel", scoreLabel)
        .add("rankLabel", rankLabel)
        .add("memberCountLabel", memberCountLabel)
        .add("teamIdLabel", teamIdLabel)
        .add("bgDefault", bgDefault)
        .add("bg1", bg1)
        .add("bg2", bg2)
        .add("bg3", bg3)
        .add("bgOwn", bgOwn)
        .add("leaderButton", leaderButton);
}

bool RankingCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> RankingCellNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the reader that this row does not handle the selector, be it for
    // another target or an unknown name.
    if (target != this) return {};
    if (name == "onInfoButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onInfoButtonPushed(sender, event); };
    }
    if (name == "onLeaderIconPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onLeaderIconPushed(sender, event); };
    }
    return {};
}

void RankingCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) { members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__); }

void RankingCellNode::onInfoButtonPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onInfoButtonPushed(this);
}

void RankingCellNode::onLeaderIconPushed(engine::Ref*, engine::Control::EventType event) {
    // The delegate hears of the event before the flag is set, so a cancelLongTouch() made from
    // this call on touch-down has no effect: the hold is armed right after it.
    if (delegate_ != nullptr) delegate_->onLeaderIconTapped(this);
    if (event != engine::Control::EventType::TOUCH_DOWN) {
        // The timer keeps running; clearing the flag is what makes it come to nothing.
        longTouchPending_ = false;
        return;
    }
    longTouchPending_ = true;
    scheduleOnce([this](float) { longTouch(); }, kLongTouchSeconds, kLongTouchKey);
}

void RankingCellNode::cancelLongTouch() { longTouchPending_ = false; }

void RankingCellNode::longTouch() {
    if (longTouchPending_ && delegate_ != nullptr) delegate_->onLeaderIconPushed(this);
    longTouchPending_ = false;
    if (leaderButton == nullptr) return;
    // Done even when the hold was cancelled, so the button does not keep its pressed look.
    leaderButton->setSelected(false);
    leaderButton->setHighlighted(false);
}
