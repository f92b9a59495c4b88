/*
 * Binds a pooled cell to a unit and resets its marks; the two steps are independent of each other.
 */
#include "Classes/MonsterSelectorCell.h"

#include "Classes/Kiv.h"
#include "engine/base/Create.h"
#include "engine/ui/SpriteFrame.h"

MonsterSelectorCell* MonsterSelectorCell::create() { return engine::create<MonsterSelectorCell>(); }

void MonsterSelectorCell::setKivInfo(kiv::Kiv* unit) {
    kiv = unit;
    // Without a unit, or without a frame for it, the previous face stays on the sprite.
    if (unit == nullptr) return;
    if (engine::SpriteFrame* face = unit->createSquareIconSpriteFrame()) setSpriteFrame(face);
}

void MonsterSelectorCell::clearAllStatus() {
    // A new cell starts disabled with role -1, so it needs this call too.
    enabled = true;
    costOver = false;
    newMark = false;
    inDeck = false;
    roleIndex = kNoIndex;
    selectIndex = kNoIndex;
    selected = false;
    highlighted = false;
    actionExp = 0;
}
