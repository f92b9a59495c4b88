#include "Classes/Battle/BattleTargetMark.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

namespace {

constexpr float kMediumY = 90;
constexpr float kSpread = 20;

}  // namespace

BattleTargetMark* BattleTargetMark::create() {
    BattleTargetMark* mark = engine::create<BattleTargetMark>();
    if (mark != nullptr) mark->makeSights();
    return mark;
}

BattleTargetMark::~BattleTargetMark() {
    for (engine::SamNode* sight : sights) {
        if (sight != nullptr) sight->setListener(nullptr);
    }
}

void BattleTargetMark::onNodeLoaded(engine::Node*, engine::NodeLoader*) { makeSights(); }

std::string BattleTargetMark::loopSectionOf(int clientOrder) { return "player" + std::to_string(clientOrder + 1); }

void BattleTargetMark::makeSights() {
    if (sights[0] != nullptr) return;
    for (int order = 0; order < kOrders; ++order) {
        engine::SamNode* sight = kiv::createSuperAnimNodeFromFile(kFile, order, this);
        sights[static_cast<std::size_t>(order)] = sight;
        addChild(sight);
        sight->playSection(loopSectionOf(order), true);
        setSightVisible(order, false, kiv::MonsterSize::S);
    }
}

engine::SamNode* BattleTargetMark::getSight(int clientOrder) const {
    return clientOrder >= 0 && clientOrder < kOrders ? sights[static_cast<std::size_t>(clientOrder)] : nullptr;
}

bool BattleTargetMark::isSightVisible(int clientOrder) const {
    const engine::SamNode* sight = getSight(clientOrder);
    return sight != nullptr && sight->isVisible();
}

void BattleTargetMark::setSightVisible(int clientOrder, bool visible, kiv::MonsterSize size) {
    engine::SamNode* sight = getSight(clientOrder);
    if (sight == nullptr) return;
    if (clientOrder == 0 && visible && !sight->isVisible()) _playSection(0, kPopIn, false);
    sight->setVisible(visible);
    if (size == kiv::MonsterSize::M) {
        sight->setPositionY(kMediumY);
    } else if (size == kiv::MonsterSize::S) {
        sight->setPositionY(0);
    } else {
        sight->setVisible(false);
    }
    spreadVisibleSights();
}

void BattleTargetMark::spreadVisibleSights() {
    int shown = 0;
    for (engine::SamNode* sight : sights) shown += sight != nullptr && sight->isVisible() ? 1 : 0;
    int k = 0;
    for (engine::SamNode* sight : sights) {
        if (sight == nullptr || !sight->isVisible()) continue;
        sight->setPositionX(10 - 10 * static_cast<float>(shown) + kSpread * static_cast<float>(k++));
    }
}

void BattleTargetMark::setAllSightInvisible() {
    for (int order = 0; order < kOrders; ++order) setSightVisible(order, false, kiv::MonsterSize::S);
}

void BattleTargetMark::_playSection(int clientOrder, const std::string& section, bool loop) {
    engine::SamNode* sight = getSight(clientOrder);
    if (sight == nullptr) return;
    sight->stopAllActions();
    sight->playSection(section, loop);
}

void BattleTargetMark::onSectionEnd(int, const std::string& section) {
    if (section != kPopIn) return;
    for (int order = 0; order < kOrders; ++order) _playSection(order, loopSectionOf(order), true);
}

void BattleTargetMark::onTimeEvent(int, const std::string&, int) {}
