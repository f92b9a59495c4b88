/*
 * Shows one participant at a time in nodes that come from a layout. The layout reader hands the
 * nodes over by name, onNodeLoaded then turns the HP sprite into a progress bar, and setPlayer
 * fills in the participant afterwards. Texts and bar are written once per setPlayer call, so a
 * later change in hit points appears only after another call. The popup retains the participant
 * until it is replaced or the popup is destroyed. Widgets are tested for null before use, so a
 * node the layout lacks only leaves its part of the display out.
 */
#include "Classes/Battle/BattleDeckInfoPopup.h"

#include <cstdio>

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/KivUtils.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"

namespace {

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

BattleDeckInfoPopup* BattleDeckInfoPopup::create() { return engine::create<BattleDeckInfoPopup>(); }

BattleDeckInfoPopup::BattleDeckInfoPopup() {
    members.add("userNameLabel", userNameLabel)
        .add("cpuIcon", cpuIcon)
        .add("teamIcon", teamIcon)
        .add("playerIcon", playerIcon)
        .add("leaderSkillNameLabel", leaderSkillNameLabel)
        .add("leaderSkillContentLabel", leaderSkillContentLabel)
        .add("hpBar", hpSprite)
        .add("hpLabel", hpLabel);
    // Layout names count from 1 while slots count from 0: slot 0 binds to "faceIcon1" and slot 5
    // to "faceIcon6".
    for (std::size_t slot = 0; slot < faces.size(); ++slot) members.add("faceIcon" + std::to_string(slot + 1), faces[slot]);
}

BattleDeckInfoPopup::~BattleDeckInfoPopup() {
    if (player != nullptr) player->release();
}

bool BattleDeckInfoPopup::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members.assign(memberName, node);
}

void BattleDeckInfoPopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // This needs hpSprite, so it can run only after the members are assigned. Until then hpBar is
    // null, which is why setOpacity and showHp test it.
    hpBar = kiv::convertSpriteToProgressBar(hpSprite);
    // Order 1 draws the numbers in front of siblings at order 0.
    if (hpLabel != nullptr) hpLabel->setLocalZOrder(1);
    setCascadeOpacityEnabled(true);
}

void BattleDeckInfoPopup::setOpacity(std::uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    if (hpBar != nullptr) hpBar->setOpacity(opacity);
}

BattleSquareIcon* BattleDeckInfoPopup::getFace(int slot) const {
    return slot >= 0 && slot < kFaces ? faces[static_cast<std::size_t>(slot)] : nullptr;
}

void BattleDeckInfoPopup::setPlayer(BattlePlayer* shown) {
    if (shown == nullptr) return;
    // Compared by user id, not by pointer. The result suppresses the kind icon and selects how the
    // faces are filled.
    const bool local = shown->getUserId() == kiv::SaveDataManager::getInstance()->getUserId();
    setText(userNameLabel, shown->getName());
    showKind(*shown, local);
    showFaces(*shown, local);
    showLeaderSkill(*shown);
    showHp(*shown);
    // Retain comes before release because the same participant may be set again: releasing first
    // could drop its last reference and leave a dead pointer to store.
    shown->retain();
    if (player != nullptr) player->release();
    player = shown;
}

void BattleDeckInfoPopup::showKind(const BattlePlayer& shown, bool local) {
    // All three icons are hidden first, since the popup may still carry the icon of the
    // participant shown before. At most one is then shown, and a computer player gets the CPU icon
    // even if it also counts as a team member.
    setVisibleIfAny(cpuIcon, false);
    setVisibleIfAny(teamIcon, false);
    setVisibleIfAny(playerIcon, false);
    if (local) return;
    if (shown.isCpu()) {
        setVisibleIfAny(cpuIcon, true);
    } else if (shown.getIsTeamMember()) {
        setVisibleIfAny(teamIcon, true);
    } else {
        setVisibleIfAny(playerIcon, true);
    }
}

// A face past the deck shows nobody: the popup may have shown a larger deck before.
void BattleDeckInfoPopup::showFaces(const BattlePlayer& shown, bool local) {
    for (int slot = 0; slot < kFaces; ++slot) {
        BattleSquareIcon* face = faces[static_cast<std::size_t>(slot)];
        if (face == nullptr) continue;
        BattleKiv* unit = shown.getKivFromDeck(slot);
        face->setVisible(unit != nullptr);
        if (local) {
            face->setKiv(unit);
        } else {
            face->setKivWithOutCoolDown(unit);
        }
    }
}

void BattleDeckInfoPopup::showLeaderSkill(const BattlePlayer& shown) {
    // The leader is the unit in slot 0. Without one, the name reads "なし" and the description stays
    // empty.
    const BattleKiv* leader = shown.getKivFromDeck(0);
    const std::string name = leader != nullptr ? leader->getLeaderSkillNameOrNothing() : "なし";
    const std::string description = leader != nullptr ? leader->getLeaderSkill().description.str() : "";
    setText(leaderSkillNameLabel, "リーダースキル : " + name);
    setText(leaderSkillContentLabel, "効果 : " + description);
}

void BattleDeckInfoPopup::showHp(const BattlePlayer& shown) {
    // Two ints of up to 11 characters each, the slash and the terminator take 24 bytes at most, so
    // 32 cannot be overrun.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", shown.getHp(), shown.getHpMax());
    setText(hpLabel, text);
    // A maximum of zero would divide by zero, so the bar then keeps its former fill. The division
    // is done in float: 150 of 600 gives 25, where integer division of the two would give 0.
    if (hpBar != nullptr && shown.getHpMax() > 0) {
        hpBar->setPercentage(static_cast<float>(shown.getHp()) * 100.0f / static_cast<float>(shown.getHpMax()));
    }
}
