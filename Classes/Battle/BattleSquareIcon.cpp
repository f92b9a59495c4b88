/*
 * Shows one unit as a sprite whose own frame is the face, with child nodes from the layout for
 * level, badge and selection. The setters build on each other: setKiv calls setKivWithOutCoolDown,
 * which calls setIconSprite, and each adds one part. The children arrive through onAssignMember
 * while the layout is read, and the setters skip a label or badge that is not there.
 */
#include "Classes/Battle/BattleSquareIcon.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

BattleSquareIcon* BattleSquareIcon::create() { return engine::create<BattleSquareIcon>(); }

BattleSquareIcon::~BattleSquareIcon() {
    if (unit != nullptr) unit->release();
}

// True means the member was taken. A node of the wrong type stores null and gives false, as do an
// unknown name and a target other than this icon.
bool BattleSquareIcon::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "selectedSprite") return (selectedSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "skillBadge") return (skillBadge = dynamic_cast<BattleSkillBadge*>(node)) != nullptr;
    if (memberName == "lvLabel") return (lvLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

void BattleSquareIcon::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, selectedSprite, "selectedSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, skillBadge, "skillBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, lvLabel, "lvLabel");
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void BattleSquareIcon::setIconSprite(const kiv::Kiv* shown) {
    engine::SpriteFrame* face = shown != nullptr ? shown->createSquareIconSpriteFrame() : nullptr;
    if (face != nullptr) {
        setSpriteFrame(face);
    } else {
        // Clears the face of the previous unit, which would otherwise stay on screen.
        setTexture(nullptr);
    }
    if (skillBadge != nullptr) skillBadge->setVisible(false);
}

void BattleSquareIcon::setKivWithOutCoolDown(BattleKiv* shown) {
    setIconSprite(shown);
    // Retained before the old unit is released: when the same unit is set again, releasing first
    // could destroy it if this icon held the last reference.
    if (shown != nullptr) shown->retain();
    if (unit != nullptr) unit->release();
    unit = shown;
    if (lvLabel != nullptr) lvLabel->setString(shown != nullptr ? shown->getLvStringMixed() : "");
}

void BattleSquareIcon::setKiv(BattleKiv* shown) {
    setKivWithOutCoolDown(shown);
    // The badge was just hidden by the call above, so leaving here keeps it hidden. A unit with a
    // maximum cooldown of 0 counts as having no skill to show.
    if (skillBadge == nullptr || shown == nullptr || shown->getMaxCooldown() <= 0) return;
    skillBadge->setVisible(true);
    skillBadge->setCoolDownCount(shown->getCooldown());
}

void BattleSquareIcon::setUnitLvVisible(bool on) {
    if (lvLabel != nullptr) lvLabel->setVisible(on);
}

void BattleSquareIcon::reset() {
    setOpacity(255);
    setColor(engine::Color3B{255, 255, 255});
    setScale(1.0f);
    if (skillBadge != nullptr) skillBadge->setScale(1.0f);
}
