/*
 * Builds the remove cell, whose init loads the icon atlas if it is found, then takes its picture
 * from a sprite frame.
 */
#include "Classes/UnitMenu/MonsterSelectorRemoveButtonCell.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"

MonsterSelectorRemoveButtonCell* MonsterSelectorRemoveButtonCell::create() {
    return engine::create<MonsterSelectorRemoveButtonCell>();
}

bool MonsterSelectorRemoveButtonCell::init() {
    if (!MonsterSortableCell::init()) return false;
    const std::string atlas = engine::FileUtils::getInstance()->fullPathForFilename("icons.plist");
    if (!atlas.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    engine::SpriteFrame* frame = kiv::createSpriteFrame(kImage);
    // Failing here makes create return null, and the grid then goes without a remove cell.
    if (frame == nullptr) return false;
    setSpriteFrame(frame);
    // The grid counts box positions as tag minus one, so 0 gives -1, no place of the box.
    setTag(0);
    setName(kName);
    setAnchorPoint(engine::Vec2(0, 0));
    return true;
}
