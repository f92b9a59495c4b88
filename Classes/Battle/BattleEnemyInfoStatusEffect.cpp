/*
 * Shows a cooldown number and two rotating icon slots, one for buffs and one for bad statuses. The
 * status setters edit a list of (kind, count) entries and redraw through updateIcon. Once the
 * layout is loaded, update runs every frame, moving both slots on with one shared clock and fading
 * their icons. Both lists follow the same rules through setEntry and showEntry, and a slot's index
 * may run past the end of its list because showEntry wraps it.
 */
#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"

#include <algorithm>

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

// The position in this table is the bad status kind, so its order must agree with the Poison, Stun
// and Blind constants.
constexpr const char* kBadStatusIcons[] = {"Battle/images/icon_poison.png", "Battle/images/icon_stun.png",
                                           "Battle/images/icon_blind.png"};
constexpr const char* kBuffIcons[] = {"Battle/images/icon_guard.png",       "Battle/images/icon_guard_fire.png",
                                      "Battle/images/icon_guard_water.png", "Battle/images/icon_guard_plant.png",
                                      "Battle/images/icon_guard_dark.png",  "Battle/images/icon_guard_light.png"};
// Runs parallel to kBuffIcons: a type's position is its buff kind, so water is 2 and shows
// icon_guard_water.png. The order differs from BattleEnemyGuard::GUARD_TYPES, so indices must not
// be exchanged between the two.
constexpr const char* kGuardTypes[] = {"guard", "fire", "water", "plant", "dark", "light"};

void setOpacityIfAny(engine::Node* node, float opacity) {
    // Clamped before the cast, because converting a float that does not fit the byte is undefined.
    // The fade formulas in update can leave the range.
    if (node != nullptr) node->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
}

}  // namespace

BattleEnemyInfoStatusEffect* BattleEnemyInfoStatusEffect::create() { return engine::create<BattleEnemyInfoStatusEffect>(); }

std::string BattleEnemyInfoStatusEffect::badStatusIconOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(kBadStatusIcons)) ? kBadStatusIcons[kind] : "";
}

std::string BattleEnemyInfoStatusEffect::buffIconOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(kBuffIcons)) ? kBuffIcons[kind] : "";
}

int BattleEnemyInfoStatusEffect::buffOfGuardType(const std::string& type) {
    for (std::size_t kind = 0; kind < std::size(kGuardTypes); ++kind) {
        if (type == kGuardTypes[kind]) return static_cast<int>(kind);
    }
    return -1;
}

bool BattleEnemyInfoStatusEffect::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "cooldownIcon") return (cooldownIcon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "cooldownLabel") return (cooldownLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "buffIcon") return (buffIcon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "buffTurnLabel") return (buffTurnLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "badStatusIcon") return (badStatusIcon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "badStatusTurnLabel") return (badStatusTurnLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

void BattleEnemyInfoStatusEffect::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, cooldownIcon, "cooldownIcon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, cooldownLabel, "cooldownLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, buffIcon, "buffIcon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, buffTurnLabel, "buffTurnLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, badStatusIcon, "badStatusIcon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, badStatusTurnLabel, "badStatusTurnLabel");
    // Draws both slots right away, which hides the icons while the lists are empty.
    updateIcon();
    scheduleUpdate();
}

void BattleEnemyInfoStatusEffect::setCooldown(int turns) {
    if (cooldownLabel == nullptr) return;
    cooldownLabel->setString(std::to_string(turns));
    setOpacityIfAny(cooldownIcon, 255);
    // An earlier blink has to end before the colour is set, or it would go on tinting the label.
    cooldownLabel->stopAllActions();
    if (turns > 1) {
        // Stopping a blink can leave the label part way to red, so white is set again.
        cooldownLabel->setColor(engine::Color3B{255, 255, 255});
        return;
    }
    // Only 0 blinks at the kFastBlinkSeconds pace; 1 and negative counts use kBlinkSeconds.
    const double step = turns == 0 ? kFastBlinkSeconds : kBlinkSeconds;
    cooldownLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::TintTo::create(step, 255, 0, 0), engine::TintTo::create(step, 255, 255, 255))));
}

// A count of 0 removes the kind; any other count, negative included, is stored. An existing entry
// changes in place, so it keeps its turn in the rotation, while a new one joins at the end.
void BattleEnemyInfoStatusEffect::setEntry(Entries& entries, int kind, int count) {
    const auto entry = std::find_if(entries.begin(), entries.end(), [kind](const auto& e) { return e.first == kind; });
    if (count == 0) {
        if (entry != entries.end()) entries.erase(entry);
    } else if (entry != entries.end()) {
        entry->second = count;
    } else {
        entries.emplace_back(kind, count);
    }
}

void BattleEnemyInfoStatusEffect::setBadStatus(int kind, int count) {
    setEntry(badStatuses, kind, count);
    updateIcon();
}

void BattleEnemyInfoStatusEffect::setBuff(int kind, int count) {
    setEntry(buffs, kind, count);
    updateIcon();
}

void BattleEnemyInfoStatusEffect::setEnemyGuard(const std::string& type, int count) {
    const int kind = buffOfGuardType(type);
    // An unknown type gives -1 and is ignored.
    if (kind >= 0) setBuff(kind, count);
}

void BattleEnemyInfoStatusEffect::clearStatus() {
    badStatuses.clear();
    buffs.clear();
    updateIcon();
}

void BattleEnemyInfoStatusEffect::showEntry(const Entries& entries, std::size_t& shown, engine::Sprite* icon,
                                            engine::Label* label, std::string (*iconOf)(int)) {
    if (icon == nullptr) return;
    if (entries.empty()) {
        icon->setVisible(false);
        // Starting again from 0 makes the next entry to arrive the one shown.
        shown = 0;
        if (label != nullptr) label->setString("");
        return;
    }
    // Wraps an index that was advanced past the end or left too high by a removal: with 2 entries,
    // 2 becomes 0 and 3 becomes 1. The empty list has returned above, so the divisor is not 0.
    shown %= entries.size();
    const auto [kind, count] = entries[shown];
    // Read before the frame changes and put back after it, so a redraw in the middle of a fade
    // keeps the icon's opacity.
    const std::uint8_t opacity = icon->getOpacity();
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(iconOf(kind))) icon->setSpriteFrame(frame);
    icon->setOpacity(opacity);
    icon->setVisible(true);
    // A negative count marks a status without a number of turns, so the icon stands alone.
    if (label != nullptr) label->setString(count < 0 ? "" : std::to_string(count));
}

void BattleEnemyInfoStatusEffect::updateIcon() {
    showEntry(buffs, shownBuff, buffIcon, buffTurnLabel, &buffIconOf);
    showEntry(badStatuses, shownBadStatus, badStatusIcon, badStatusTurnLabel, &badStatusIconOf);
}

void BattleEnemyInfoStatusEffect::fadeIcons(float opacity) {
    // A single entry has nothing to alternate with and stays fully opaque; only two or more fade.
    setOpacityIfAny(buffIcon, buffs.size() >= 2 ? opacity : 255);
    setOpacityIfAny(badStatusIcon, badStatuses.size() >= 2 ? opacity : 255);
}

void BattleEnemyInfoStatusEffect::update(float dt) {
    clock += dt;
    if (clock < kFadeSeconds) {
        // Rises from 0 to 255 over a quarter of a second: a clock of 0.125 gives 127.5, stored as
        // 127.
        fadeIcons(clock * 4 * 255);
    } else if (clock > kShowSeconds) {
        // This case is tested before the fade-out, since a clock past kShowSeconds meets both
        // conditions. Both slots step together but wrap by their own list: after two steps from 0,
        // 2 buffs are back at the first while 3 bad statuses show the third.
        ++shownBuff;
        ++shownBadStatus;
        updateIcon();
        clock = 0;
    } else if (clock > kShowSeconds - kFadeSeconds) {
        // Mirrors the fade-in, counted from the start of the last kFadeSeconds: 0 seconds in gives
        // 255, 0.125 gives 127.5 and 0.25 gives 0.
        fadeIcons((1 - (clock - (kShowSeconds - kFadeSeconds)) * 4) * 255);
    } else {
        fadeIcons(255);
    }
}
