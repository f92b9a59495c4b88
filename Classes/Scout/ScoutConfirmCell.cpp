#include "Classes/Scout/ScoutConfirmCell.h"

#include <array>

#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/Scout/ScoutConfirmCellDelegate.h"
#include "Classes/TeamCondition.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

ScoutConfirmCell* ScoutConfirmCell::create() { return engine::create<ScoutConfirmCell>(); }

ScoutConfirmCell::ScoutConfirmCell() {
    members_.add("base", base_)
        .add("powerLabel", powerLabel_)
        .add("lvLabel", lvLabel_)
        .add("nameLabel", nameLabel_)
        .add("infoButton", infoButton_);
    optionalMembers_.add("lastLoginLabel", lastLoginLabel_).add("lastLoginSprite", lastLoginSprite_);
    for (int i = 0; i < kConditionCount; ++i) optionalMembers_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
}

bool ScoutConfirmCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && (members_.assign(memberName, node) || optionalMembers_.assign(memberName, node));
}

void ScoutConfirmCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    registerTouchListener();
}

// --- The card ---------------------------------------------------------------------------------

void ScoutConfirmCell::setScoutInfo(Player* player, bool) {
    if (player == nullptr) return;
    if (infoButton_ != nullptr) {
        if (engine::SpriteFrame* face = player->getAvatarSpriteFrame()) {
            for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                               engine::Control::State::DISABLED}) {
                infoButton_->setBackgroundSpriteFrameForState(face, state);
            }
        }
    }
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(player->getPower()));
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(player->getLv()));
    if (nameLabel_ != nullptr) nameLabel_->setString(player->getName());
    showLastLogin(player->getLastLogin());
    showConditions(*player);
}

void ScoutConfirmCell::showLastLogin(long lastLogin) {
    if (lastLoginLabel_ == nullptr) return;
    int count = 0;
    std::string image;
    Player::getLastLoginData(lastLogin, &count, image);
    lastLoginLabel_->setString(std::to_string(count));
    if (lastLoginSprite_ == nullptr) return;
    if (engine::Sprite* made = kiv::createSprite(image)) {
        lastLoginSprite_->setTexture(made->getTexture());
        lastLoginSprite_->setTextureRect(made->getTextureRect());
    }
    lastLoginLabel_->setPositionX(lastLoginSprite_->getPositionX() - lastLoginSprite_->getContentSize().width -
                                  kLastLoginGap);
}

void ScoutConfirmCell::showConditions(const Player& player) {
    const std::array<std::string, kConditionCount> texts = {
        TeamCondition::textOfValue(TeamCondition::getTeamSizeParamArray(), TeamCondition::getTeamSizeTexts(),
                      player.getProfileTeamScale()),
        TeamCondition::textOfValue(TeamCondition::getAtmosphere1ParamArray(), TeamCondition::getAtmosphere1Texts(),
                      player.getProfileAtmosphere1()),
        TeamCondition::textOfValue(TeamCondition::getAtmosphere2ParamArray(), TeamCondition::getAtmosphere2Texts(),
                      player.getProfileAtmosphere2()),
        TeamCondition::textOfValue(TeamCondition::getPlayTimeParamArray(), TeamCondition::getPlayTimeTexts(),
                      player.getProfilePlaytime()),
    };
    for (int i = 0; i < kConditionCount; ++i) {
        if (conditionLabels_[i] != nullptr) conditionLabels_[i]->setString(texts[static_cast<std::size_t>(i)]);
    }
}

// --- Long press on the face -------------------------------------------------------------------

void ScoutConfirmCell::registerTouchListener() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The face is pressed through the card's listener, not the button's own.
    if (infoButton_ != nullptr) dispatcher->removeEventListenersForTarget(infoButton_);
    kiv::listenForTouches(this, this, false);
}

bool ScoutConfirmCell::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (infoButton_ == nullptr || !kiv::isTouchInside(infoButton_, touch)) return false;
    pressed_ = true;
    scheduleOnce(schedule_selector(ScoutConfirmCell::longTouch), kLongPressSeconds);
    return true;
}

void ScoutConfirmCell::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (infoButton_ == nullptr || !kiv::isTouchInside(infoButton_, touch)) pressed_ = false;
}

void ScoutConfirmCell::ccTouchEnded(engine::Touch*, engine::Event*) { pressed_ = false; }

void ScoutConfirmCell::ccTouchCancelled(engine::Touch*, engine::Event*) { pressed_ = false; }

void ScoutConfirmCell::longTouch(float) {
    if (pressed_ && delegate_ != nullptr) delegate_->onScoutConfirmCellLongPressed(this);
    pressed_ = false;
}
