/*
 * Announces joining participants with banners that wait hidden beyond the right edge, slide in to
 * the left edge and later leave leftwards while fading. Each banner goes through prepareLayer,
 * slideIn and slideOut in that order, all addressed by slot. The slot arrays are the shared state:
 * an empty slot makes the slide calls do nothing.
 */
#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayer.h"

#include <algorithm>

#include "Classes/FontNames.h"
#include "Classes/KivUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

struct SlotTiming {
    float delay, slideIn, slideOut;
};

// Indexed by slot, in seconds. The growing delays stagger the arrivals: slot 0 is in place after
// 0.23, slot 1 after 0.33 and slot 2 after 0.45.
constexpr SlotTiming kTimings[] = {{0, 0.23f, 0.25f}, {0.1f, 0.23f, 0.25f}, {0.21f, 0.24f, 0.25f}};

}  // namespace

TutorialBattleIntrudeEffectLayer* TutorialBattleIntrudeEffectLayer::create() {
    return engine::create<TutorialBattleIntrudeEffectLayer>();
}

void TutorialBattleIntrudeEffectLayer::prepareLayer(int playerIndex, int order, const std::string& name) {
    // Out-of-range input is pulled to the nearest valid value: order 5 uses slot 2, and
    // playerIndex 0 gets colour 1.
    const int slot = std::clamp(order, 0, kSlots - 1);
    const int colourIndex = std::clamp(playerIndex, 1, 3);
    // The background must come first, because the label is added as a child of the slot's banner.
    assignBackground(slot);
    assignLabel(colourIndex, slot, name);
}

void TutorialBattleIntrudeEffectLayer::assignBackground(int slot) {
    if (!inSlots(slot)) return;
    // Removing the old banner takes its label along, which is why the label pointer is cleared
    // below as well.
    if (backgrounds[slot] != nullptr) backgrounds[slot]->removeFromParent();
    engine::Sprite* banner = kiv::createSprite(kBannerImage);
    if (banner == nullptr) banner = engine::Sprite::create();
    // Opacity has to cascade so that the fade in slideOut also fades the name on the banner.
    banner->setCascadeOpacityEnabled(true);
    banner->setVisible(false);
    banner->setAnchorPoint(engine::Vec2(0, 0.5f));
    // With the anchor on its left edge, the banner starts just outside the window. The heights are
    // 150, 100 and 50 for slots 0, 1 and 2.
    banner->setPosition(engine::Director::getInstance()->getWinSize().width, slotY(slot));
    addChild(banner);
    backgrounds[slot] = banner;
    labels[slot] = nullptr;
}

void TutorialBattleIntrudeEffectLayer::assignLabel(int colourIndex, int slot, const std::string& name) {
    engine::Sprite* banner = getBackground(slot);
    if (banner == nullptr) return;
    engine::Label* label = engine::Label::createWithTTF(name + kSuffix, FontNames::MENU_ITEM_FONT, kFontSize);
    if (label == nullptr) return;
    label->setColor(colorOf(colourIndex));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = banner->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    kiv::setShadow(label, engine::Size(4, -4), engine::Color4B(0, 0, 0, 81));
    banner->addChild(label);
    labels[slot] = label;
}

void TutorialBattleIntrudeEffectLayer::slideIn(int slot) {
    engine::Sprite* banner = getBackground(slot);
    if (banner == nullptr) return;
    const SlotTiming& timing = kTimings[slot];
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(timing.delay), engine::Show::create(),
                                               engine::MoveTo::create(timing.slideIn, engine::Vec2(0, slotY(slot)))));
}

void TutorialBattleIntrudeEffectLayer::slideOut(int slot) {
    engine::Sprite* banner = getBackground(slot);
    if (banner == nullptr) return;
    // The slot is freed before the animation starts, so a new banner can be prepared while this
    // one is still leaving. The parent keeps the old banner alive until RemoveSelf drops it.
    backgrounds[slot] = nullptr;
    labels[slot] = nullptr;
    const float seconds = kTimings[slot].slideOut;
    banner->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(seconds, engine::Vec2(-kSlideOut, 0)), engine::FadeOut::create(seconds)),
        engine::RemoveSelf::create()));
}
