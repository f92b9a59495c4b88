/*
 * Builds a banner sprite with the newcomer's name as its child label and hands the rest to one
 * action sequence, which shows, slides, fades and finally removes it. The layer keeps no pointer
 * to a banner, so several can run at once, told apart only by the row and timing their position
 * selects.
 */
#include "Classes/Battle/BattleIntrudeEffectLayer.h"

#include <algorithm>

#include "Classes/KivUtils.h"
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

struct BannerTiming {
    float delay, slideIn, hold, slideOut;
};

// Indexed by position. Later rows start later but hold for less, so the three end together: 0 +
// 0.23 + 1.08 + 0.25 and 0.21 + 0.24 + 0.86 + 0.25 both give 1.56 s.
constexpr BannerTiming kTimings[] = {{0, 0.23f, 1.08f, 0.25f}, {0.1f, 0.23f, 0.98f, 0.25f}, {0.21f, 0.24f, 0.86f, 0.25f}};
constexpr const char* kFont = "fonts/SkipStd-B.ttf";

}  // namespace

BattleIntrudeEffectLayer* BattleIntrudeEffectLayer::create() { return engine::create<BattleIntrudeEffectLayer>(); }

engine::Color3B BattleIntrudeEffectLayer::colorOf(int playerIndex) {
    if (playerIndex <= 1) return {70, 255, 70};
    if (playerIndex == 2) return {255, 231, 15};
    return {0, 255, 255};
}

void BattleIntrudeEffectLayer::playIntrudeEffect(int playerIndex, int position, std::string name) {
    // Keeps the table index in range: a position of 5 is treated as 2.
    position = std::clamp(position, 0, 2);
    const BannerTiming& timing = kTimings[position];
    engine::Sprite* banner = kiv::createSprite(kBannerImage);
    // Without the image an empty sprite carries the label, so the name is still announced.
    if (banner == nullptr) banner = engine::Sprite::create();
    // Rows go downwards: y is 150, 100 and 50 for positions 0, 1 and 2.
    const float y = kFirstY - kRowHeight * static_cast<float>(position);
    banner->setVisible(false);
    // Lets the label fade with the banner, as the fade runs on the banner alone.
    banner->setCascadeOpacityEnabled(true);
    // With the anchor on the left edge, x at the window width is just off screen and x = 0 is
    // flush left.
    banner->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->setPosition(engine::Director::getInstance()->getWinSize().width, y);
    addChild(banner);

    engine::Label* label = engine::Label::createWithTTF(name + kSuffix, kFont, kFontSize);
    if (label != nullptr) {
        label->setColor(colorOf(playerIndex));
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = banner->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        kiv::setShadow(label, engine::Size(4, -4), engine::Color4B(0, 0, 0, 81));
        banner->addChild(label);
    }
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(timing.delay), engine::Show::create(),
        engine::MoveTo::create(timing.slideIn, engine::Vec2(0, y)), engine::DelayTime::create(timing.hold),
        engine::Spawn::create(engine::MoveBy::create(timing.slideOut, engine::Vec2(-kSlideOut, 0)),
                              engine::FadeOut::create(timing.slideOut)),
        engine::RemoveSelf::create()));
}
