/*
 * Writes a player's data into whichever card members the caller supplies, skipping null ones, so
 * cards with different layouts can share it. show() sets the face and the plain labels, then
 * passes on to the last-login and condition parts. It keeps no state of its own.
 */
#include "Classes/Scout/ScoutPlayerCard.h"

#include <array>
#include <string>

#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/TeamCondition.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

void ScoutPlayerCard::show(const Members& members, const Player& player) {
    if (members.face != nullptr) {
        // With no avatar frame the button keeps its present picture. Otherwise all three states
        // get the same frame, so the face looks the same when pressed or disabled.
        if (engine::SpriteFrame* face = player.getAvatarSpriteFrame()) {
            for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                               engine::Control::State::DISABLED}) {
                members.face->setBackgroundSpriteFrameForState(face, state);
            }
        }
    }
    if (members.power != nullptr) members.power->setString(std::to_string(player.getPower()));
    if (members.lv != nullptr) members.lv->setString(std::to_string(player.getLv()));
    if (members.name != nullptr) members.name->setString(player.getName());
    showLastLogin(members, player.getLastLogin());
    showConditions(members, player);
}

void ScoutPlayerCard::showLastLogin(const Members& members, long lastLogin) {
    // Without the label the sprite is left untouched too.
    if (members.lastLogin == nullptr) return;
    int count = 0;
    std::string image;
    // Splits the time into a number for the label and the name of an image for the sprite beside
    // it.
    Player::getLastLoginData(lastLogin, &count, image);
    members.lastLogin->setString(std::to_string(count));
    engine::Sprite* sprite = members.lastLoginSprite;
    if (sprite == nullptr) return;
    if (engine::Sprite* made = kiv::createSprite(image)) {
        // The made sprite only lends its picture. Texture and rectangle are copied together, since
        // the image may be just a part of a larger texture. If it cannot be made, the old picture
        // stays.
        sprite->setTexture(made->getTexture());
        sprite->setTextureRect(made->getTextureRect());
    }
    // Comes after the picture change so that the width is that of the new picture. A sprite at x
    // 200 that is 40 wide puts the label at 160 less kLastLoginGap.
    members.lastLogin->setPositionX(sprite->getPositionX() - sprite->getContentSize().width - kLastLoginGap);
}

void ScoutPlayerCard::showConditions(const Members& members, const Player& player) {
    // The order here decides which label shows what: index 0 is team size, 1 and 2 the two
    // atmospheres, 3 play time. Callers must fill members.conditions in the same order.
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
        if (members.conditions[i] != nullptr) members.conditions[i]->setString(texts[static_cast<std::size_t>(i)]);
    }
}
