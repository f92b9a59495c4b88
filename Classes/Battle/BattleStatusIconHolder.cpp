/*
 * Rotates status icons in one spot: the setters decide which icons take part, and a timer decides
 * which of them is visible. activeIcons holds the rotation in joining order, and shownIndex marks
 * the place reached. Icons that leave the rotation stay hidden children and are used again when
 * their status returns.
 */
#include "Classes/Battle/BattleStatusIconHolder.h"

#include <algorithm>
#include <cstdio>

#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

BattleStatusIconHolder* BattleStatusIconHolder::create() { return engine::create<BattleStatusIconHolder>(); }

void BattleStatusIconHolder::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void BattleStatusIconHolder::onEnter() {
    engine::Node::onEnter();
    schedule([this](float dt) { iconChange(dt); }, kSwitchSeconds, "iconChange");
}

// iconChange leaves one icon visible at most, so the first hit is the one. Null also comes back
// while newly joined icons wait for the first switch.
engine::Node* BattleStatusIconHolder::getShownIcon() const {
    for (engine::Node* icon : activeIcons) {
        if (icon->isVisible()) return icon;
    }
    return nullptr;
}

void BattleStatusIconHolder::setYell(int points) {
    yellPoints = std::max(points, 0);
    if (points < 1) {
        removeIcon(yellIcon);
        return;
    }
    if (yellIcon == nullptr) {
        yellIcon = kiv::createSuperAnimNodeFromFile(BattleEffectNames::YELL_ICON, 0);
        // Joins hidden, or it would show together with the current icon; iconChange makes it
        // visible when its turn comes.
        yellIcon->setVisible(false);
        addChild(yellIcon);
    }
    addIcon(yellIcon);
    // Ranks start at 1 and rise every 15 points: 14 points play rank1, 15 play rank2 and 30 play
    // rank3.
    yellIcon->playSection("rank" + std::to_string(points / kPointsPerYellRank + 1));
}

void BattleStatusIconHolder::setPoison(int turns) {
    poisonTurns = std::max(turns, 0);
    setCount(poisonIcon, kPoisonIconFile, turns);
}

void BattleStatusIconHolder::setBlind(int turns) {
    blindTurns = std::max(turns, 0);
    setCount(blindIcon, kBlindIconFile, turns);
}

void BattleStatusIconHolder::setCount(CountIcon& target, const char* imageFile, int turns) {
    if (turns < 1) {
        removeIcon(target.icon);
        return;
    }
    if (target.icon == nullptr) {
        target.icon = kiv::createSprite(imageFile);
        // An empty sprite replaces a missing image, so the count still has a parent and takes its
        // turn.
        if (target.icon == nullptr) target.icon = engine::Sprite::create();
        target.icon->setVisible(false);
        addChild(target.icon);
        target.count = engine::Label::createWithBitmapFont(kCountFont, "");
        if (target.count != nullptr) {
            target.count->setPosition(27, 28);
            target.icon->addChild(target.count);
        }
    }
    if (target.count != nullptr) target.count->setString(std::to_string(turns));
    addIcon(target.icon);
}

void BattleStatusIconHolder::addIcon(engine::Node* icon) {
    // An icon already in the rotation keeps its place, so the setters may be called again just to
    // update a value.
    if (icon == nullptr || std::find(activeIcons.begin(), activeIcons.end(), icon) != activeIcons.end()) return;
    activeIcons.push_back(icon);
}

void BattleStatusIconHolder::removeIcon(engine::Node* icon) {
    const auto found = std::find(activeIcons.begin(), activeIcons.end(), icon);
    if (icon == nullptr || found == activeIcons.end()) return;
    activeIcons.erase(found);
    icon->setVisible(false);
    // Switches on at once, so the spot isn't left empty until the next tick when the visible icon
    // was the one removed.
    iconChange(0);
}

void BattleStatusIconHolder::iconChange(float) {
    for (engine::Node* icon : activeIcons) icon->setVisible(false);
    // Keeps the remainder below from dividing by zero.
    if (activeIcons.empty()) return;
    // The remainder also brings the index back in range after a removal: with index 2 and two
    // icons left, (2 + 1) % 2 gives 1. From the initial 0 with three icons, the second to join
    // shows first.
    shownIndex = (shownIndex + 1) % activeIcons.size();
    activeIcons[shownIndex]->setVisible(true);
}
