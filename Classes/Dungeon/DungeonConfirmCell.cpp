/*
 * Turns one player's data into a visible row. The constructor registers a pointer slot for each
 * layout name, onAssignMember fills the slots as the layout is read, and setMember then writes
 * texts and icons through them. A row made with create() alone has no widgets yet, so setMember
 * skips each null slot and shows nothing.
 */
#include "Classes/Dungeon/DungeonConfirmCell.h"

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivImages.h"
#include "Classes/Player.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

DungeonConfirmCell* DungeonConfirmCell::create() { return engine::create<DungeonConfirmCell>(); }

DungeonConfirmCell::DungeonConfirmCell() {
    members_.add("userNameLabel", userNameLabel_)
        .add("lvLabel", lvLabel_)
        .add("attackLabel", attackLabel_)
        .add("teamIcon", teamIcon_)
        .add("leaderSkillNameLabel", leaderSkillNameLabel_)
        .add("leaderSkillDescriptionLabel", leaderSkillDescriptionLabel_);
    // These names count from 0, so three icons bind to unitIcon0, unitIcon1 and unitIcon2.
    for (int i = 0; i < kUnitIcons; ++i) members_.add("unitIcon" + std::to_string(i), unitIcons_[static_cast<std::size_t>(i)]);
}

bool DungeonConfirmCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonConfirmCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void DungeonConfirmCell::setMember(const Shown& member) {
    if (userNameLabel_ != nullptr) userNameLabel_->setString(member.name);
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(member.lv));
    if (attackLabel_ != nullptr) attackLabel_->setString(std::to_string(member.attack));
    for (std::size_t i = 0; i < unitIcons_.size(); ++i) {
        engine::Sprite* icon = unitIcons_[i];
        if (icon == nullptr) continue;
        // The deck may be shorter than the icon row or hold null entries. With two units, i = 2
        // gives null and the third icon is hidden below.
        const kiv::Kiv* unit = i < member.deck.size() ? member.deck[i] : nullptr;
        engine::SpriteFrame* face = unit != nullptr ? kiv::getSquareIconSpriteFrame(unit->getId()) : nullptr;
        if (face != nullptr) icon->setSpriteFrame(face);
        icon->setVisible(face != nullptr);
    }
    // Calling front() on an empty vector is undefined, so emptiness is tested first. A null leader
    // clears both skill labels, which removes texts left from an earlier call.
    const kiv::Kiv* leader = member.deck.empty() ? nullptr : member.deck.front();
    if (leaderSkillNameLabel_ != nullptr) {
        leaderSkillNameLabel_->setString(leader != nullptr ? leader->getLeaderSkillNameOrNothing() : "");
    }
    if (leaderSkillDescriptionLabel_ != nullptr) {
        leaderSkillDescriptionLabel_->setString(leader != nullptr ? leader->getLeaderSkill().description.str() : "");
    }
    if (teamIcon_ != nullptr) {
        teamIcon_->setVisible(DataManager::sharedDataManager()->getPlayer()->team->isMember(member.userId));
    }
}
