/*
 * Builds four animation nodes as children and switches them by client order through
 * setSightVisible(), which also re-centres the row. The node is the listener of its own
 * animations: the end of the pop section comes back to OnAnimSectionEnd(), which puts the marks on
 * their loops. getSight() turns an order into a node or null, and the other methods rely on that
 * null check.
 */
#include "Classes/Battle/BattleTargetMark.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

BattleTargetMark* BattleTargetMark::create() { return engine::create<BattleTargetMark>(); }

bool BattleTargetMark::init() {
    if (!engine::Node::init()) return false;
    // Builds the sights for a node made without a layout; a later onNodeLoaded() call finds them
    // made and skips them.
    onNodeLoaded(this, nullptr);
    return true;
}

BattleTargetMark::~BattleTargetMark() {
    // A sight retained elsewhere can outlive this node and must not keep it as its listener.
    for (engine::SamNode* sight : sights) {
        if (sight != nullptr) sight->setListener(nullptr);
    }
}

std::string BattleTargetMark::loopSectionOf(int clientOrder) { return "player" + std::to_string(clientOrder + 1); }

void BattleTargetMark::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    for (int order = 0; order < kOrders; ++order) {
        if (sights[order] != nullptr) continue;
        sights[order] = kiv::createSuperAnimNodeFromFile(animationFile, order, this);
        addChild(sights[order]);
        sights[order]->playSection(loopSectionOf(order), true);
        setSightVisible(order, false, kiv::MonsterSize::S);
    }
}

engine::SamNode* BattleTargetMark::getSight(int clientOrder) const {
    return clientOrder >= 0 && clientOrder < kOrders ? sights[clientOrder] : nullptr;
}

void BattleTargetMark::_playSection(int clientOrder, const std::string& section, bool loop) {
    engine::SamNode* sight = getSight(clientOrder);
    if (sight == nullptr) return;
    sight->stopAllActions();
    sight->playSection(section, loop);
}

void BattleTargetMark::setSightVisible(int clientOrder, bool visible, kiv::MonsterSize size) {
    engine::SamNode* sight = getSight(clientOrder);
    if (sight == nullptr) return;
    // Tested before setVisible() below, since only a change from hidden to shown pops; a repeated
    // call lets the running section go on.
    if (clientOrder == 0 && visible && !sight->isVisible()) _playSection(0, kPopSection, false);
    sight->setVisible(visible);
    switch (size) {
        case kiv::MonsterSize::M: sight->setPositionY(kSizeMY); break;
        case kiv::MonsterSize::S: sight->setPositionY(kSizeSY); break;
        // Size L overrides the visible flag set above.
        case kiv::MonsterSize::L: sight->setVisible(false); break;
    }
    spreadVisibleSights();
}

// The k-th of n visible marks, in client order, at x = 10 - 10n + 20k.
void BattleTargetMark::spreadVisibleSights() {
    int shown = 0;
    // Three shown marks stand at x = -20, 0 and 20, a single one at 0. Null entries occur while
    // onNodeLoaded() is still filling the array.
    for (engine::SamNode* sight : sights) shown += sight != nullptr && sight->isVisible() ? 1 : 0;
    int k = 0;
    for (engine::SamNode* sight : sights) {
        if (sight == nullptr || !sight->isVisible()) continue;
        sight->setPositionX(static_cast<float>(10 - 10 * shown + 20 * k++));
    }
}

void BattleTargetMark::setAllSightInvisible() {
    for (int order = 0; order < kOrders; ++order) setSightVisible(order, false, kiv::MonsterSize::S);
}

void BattleTargetMark::OnAnimSectionEnd(int, const std::string& section) {
    if (section != kPopSection) return;
    // Restarts all four loops, not just the popped mark's, so they start again together.
    for (int order = 0; order < kOrders; ++order) _playSection(order, loopSectionOf(order), true);
}
