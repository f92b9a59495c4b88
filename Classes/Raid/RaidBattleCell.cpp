/*
 * Fills one row from a raid battle and keeps its countdown running. The layout is read first,
 * which assigns the labels, sprites and buttons and turns the remaining-strength sprite into a
 * bar; only then does setBattle write the values. Entering the screen starts a repeating redraw,
 * which stops on leaving or when the time is up. Button presses resolve by name to methods that
 * play a sound and pass the row's index to the stored callback.
 */
#include "Classes/Raid/RaidBattleCell.h"

#include <cstdio>

#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Raid/RaidText.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kUserCountFormat = "参加者：%d人";
constexpr const char* kFinderFormat = "発見者：%s";
constexpr const char* kTimeLeftFormat = "あと%ld分%ld秒";
constexpr const char* kEnded = "終了しました";
// Names the redraw timer, so that onExit and the timer itself can stop it by the same key.
constexpr const char* kRedrawKey = "raidBattleTimeLeft";

}  // namespace

RaidBattleCell* RaidBattleCell::create() { return engine::create<RaidBattleCell>(); }

RaidBattleCell* RaidBattleCell::create(int index, const kiv::RaidBattle& battle) {
    auto* cell = dynamic_cast<RaidBattleCell*>(kiv::createNodeFromCCB(LayoutNames::RaidBattleCell));
    if (cell == nullptr) return nullptr;
    cell->index_ = index;
    // Has to follow the layout reading, because setBattle skips every part that has not been
    // assigned.
    cell->setBattle(battle);
    return cell;
}

RaidBattleCell::RaidBattleCell() {
    // The strings are the member names used in the layout; each is tied to the pointer it fills.
    members_.add("finderLabel", finderLabel_)
        .add("timeLimitLabel", timeLimitLabel_)
        .add("userCountLabel", userCountLabel_)
        .add("icon", icon_)
        .add("remainSprite", remainSprite_)
        .add("detailButton", detailButton_)
        .add("joinButton", joinButton_);
}

bool RaidBattleCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> RaidBattleCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this row has no handler for another object's
    // selector.
    if (target != this) return {};
    return kiv::controlHandler<RaidBattleCell>(this, name, {
        {"onJoinButtonPushed", &RaidBattleCell::onJoinButtonPushed},
        {"onDetailButtonPushed", &RaidBattleCell::onDetailButtonPushed},
    });
}

void RaidBattleCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (remainSprite_ == nullptr) return;
    // Possible only now that the layout has supplied the sprite. The bar starts full and gets its
    // real value in setBattle.
    remainBar_ = kiv::convertSpriteToProgressBar(remainSprite_);
    if (remainBar_ != nullptr) remainBar_->setPercentage(100);
}

void RaidBattleCell::setBattle(const kiv::RaidBattle& battle) {
    battle_ = battle;
    if (userCountLabel_ != nullptr) userCountLabel_->setString(Raid::withNumber(kUserCountFormat, battle.participantCount));
    // remain is a fraction of the whole: 0.25 sets the bar to 25.
    if (remainBar_ != nullptr) remainBar_->setPercentage(static_cast<float>(battle.remain * 100));
    if (icon_ != nullptr) {
        // Without a frame for this id the icon keeps the picture it already has.
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(battle.finderIconId)) icon_->setSpriteFrame(face);
    }
    if (finderLabel_ != nullptr) {
        char text[160];
        std::snprintf(text, sizeof text, kFinderFormat, battle.finderName.c_str());
        finderLabel_->setString(text);
    }
    drawTimeLeft();
}

void RaidBattleCell::onEnter() {
    engine::Node::onEnter();
    // A battle that is already over needs no timer; the call has drawn the ended state.
    if (!drawTimeLeft()) return;
    schedule(
        [this](float) {
            // The redraw that finds the time up also ends the timer.
            if (!drawTimeLeft()) unschedule(kRedrawKey);
        },
        kRedrawSeconds, kRedrawKey);
}

void RaidBattleCell::onExit() {
    unschedule(kRedrawKey);
    engine::Node::onExit();
}

bool RaidBattleCell::drawTimeLeft() {
    const long secondsLeft = static_cast<long>(battle_.expireAt - engine::clock::nowUnixSeconds());
    // 125 seconds left show as 2 minutes 5 seconds, and 3600 as 60 minutes 0 seconds, since hours
    // are not split off. Exactly 0 already counts as ended.
    if (secondsLeft > 0) {
        char text[64];
        std::snprintf(text, sizeof text, kTimeLeftFormat, secondsLeft / 60, secondsLeft % 60);
        if (timeLimitLabel_ != nullptr) timeLimitLabel_->setString(text);
        return true;
    }
    if (timeLimitLabel_ != nullptr) timeLimitLabel_->setString(kEnded);
    if (detailButton_ != nullptr) detailButton_->setEnabled(false);
    if (joinButton_ != nullptr) joinButton_->setEnabled(false);
    return false;
}

void RaidBattleCell::pressed(const Callback& callback) const {
    // The sound plays even when no callback is set.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (callback) callback(index_);
}

void RaidBattleCell::onJoinButtonPushed(engine::Ref*, engine::Control::EventType) { pressed(joinCallback_); }

void RaidBattleCell::onDetailButtonPushed(engine::Ref*, engine::Control::EventType) { pressed(detailCallback_); }
