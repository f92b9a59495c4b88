/*
 * Shows one leader's face, player name and leader skill on a numbered background. The layout binds
 * the four members by name, then onNodeLoaded checks them. The icon and text setters skip a member
 * that is still null, so values set before binding are lost.
 */
#include "Classes/Battle/BattleLeaderSkillCutInCell.h"

#include <cstdio>

#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

BattleLeaderSkillCutInCell* BattleLeaderSkillCutInCell::create() { return engine::create<BattleLeaderSkillCutInCell>(); }

BattleLeaderSkillCutInCell::BattleLeaderSkillCutInCell() {
    members.add("faceIcon", faceIcon)
        .add("playerName", playerName)
        .add("leaderSkillName", leaderSkillName)
        .add("leaderSkillDescription", leaderSkillDescription);
}

bool BattleLeaderSkillCutInCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Another target gets false before the members are touched.
    return target == this && members.assign(memberName, node);
}

void BattleLeaderSkillCutInCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void BattleLeaderSkillCutInCell::setPlayerName(std::string name) {
    if (playerName != nullptr) playerName->setString(name);
}

void BattleLeaderSkillCutInCell::setBackgroundSprite(int n) {
    char name[96];
    std::snprintf(name, sizeof name, kBackgroundFormat, n);
    // Without a frame, both the old picture and backgroundNumber stay, so they keep matching.
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(name)) {
        setSpriteFrame(frame);
        backgroundNumber = n;
    }
}

void BattleLeaderSkillCutInCell::setLeaderKiv(int masterId) {
    if (faceIcon != nullptr) {
        // With no icon for masterId the previous face remains, though the texts below still
        // change.
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(masterId)) faceIcon->setSpriteFrame(face);
    }
    const kiv::KivMasterData record = kiv::KivMasterDataManager::recordOf(masterId);
    // An empty name means no leader skill: kNoLeaderSkill is shown and the description cleared, so
    // no earlier leader's text lingers.
    const std::string name = record.leaderSkill.name.str();
    if (leaderSkillName != nullptr) leaderSkillName->setString(name.empty() ? kNoLeaderSkill : name);
    if (leaderSkillDescription != nullptr) {
        leaderSkillDescription->setString(name.empty() ? "" : record.leaderSkill.description.str());
    }
}

void BattleLeaderSkillCutInCell::setOpacity(std::uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    // Each bound member takes the same value, so 128 replaces whatever opacity it had.
    for (engine::Node* member : {static_cast<engine::Node*>(faceIcon), static_cast<engine::Node*>(playerName),
                                 static_cast<engine::Node*>(leaderSkillName),
                                 static_cast<engine::Node*>(leaderSkillDescription)}) {
        if (member != nullptr) member->setOpacity(opacity);
    }
}
