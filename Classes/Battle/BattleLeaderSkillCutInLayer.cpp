/*
 * Plays a timed cut-in built from a title, a dimming shadow and up to three strips. onNodeLoaded
 * makes these nodes once and has to run before playCutIn, which plays the title directly. Each
 * playCutIn derives baseTop from the number of strips, places the title and strips relative to it,
 * and starts independent action sequences on the shadow and the strips. Nothing synchronises those
 * sequences except their durations.
 */
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"

#include <algorithm>

#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"

namespace {

struct StripTiming {
    float delay, slideIn, hold, slideOut;
};

// Each row plus kStripFadeIn adds up to 2.5 s: 0.0167 + 0.1 + 0.1333 + 2.05 + 0.2 for the first
// strip. Later strips start later and hold for less, so all leave together. The shadow also takes
// 2.5 s (0.2 + 2.1 + 0.2), so changing one duration means balancing the others.
constexpr StripTiming kTimings[] = {
    {0.0167f, 0.1333f, 2.05f, 0.2f}, {0.1333f, 0.1334f, 1.9333f, 0.2f}, {0.25f, 0.1333f, 1.8167f, 0.2f}};
constexpr float kStripFadeIn = 0.1f;
constexpr float kShadowFade = 0.2f;
constexpr float kShadowHold = 2.1f;
constexpr const char* kTitleSection = "motion_start";

}  // namespace

BattleLeaderSkillCutInLayer* BattleLeaderSkillCutInLayer::create() { return engine::create<BattleLeaderSkillCutInLayer>(); }

void BattleLeaderSkillCutInLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    const engine::Size size = getContentSize();
    shadow = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
    if (shadow != nullptr) {
        shadow->setPosition(0, 0);
        shadow->setOpacity(0);
        addChild(shadow);
    }
    titleAnimation = kiv::createSuperAnimNodeFromFile(kTitleAnimation, 0);
    titleAnimation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    titleAnimation->setPositionX(size.width / 2);
    addChild(titleAnimation);
    for (BattleLeaderSkillCutInCell*& strip : strips) {
        // A failed load or a root of another type leaves this slot null, and playCutInCell then
        // skips that position.
        strip = dynamic_cast<BattleLeaderSkillCutInCell*>(kiv::createNodeFromCCB(kStripLayout));
        if (strip == nullptr) continue;
        strip->setOpacity(0);
        addChild(strip);
    }
}

BattleLeaderSkillCutInCell* BattleLeaderSkillCutInLayer::getStrip(int position) const {
    return position >= 0 && position < kStrips ? strips[position] : nullptr;
}

float BattleLeaderSkillCutInLayer::stripHeight() const {
    for (const BattleLeaderSkillCutInCell* strip : strips) {
        if (strip != nullptr) return strip->getContentSize().height;
    }
    return 0;
}

float BattleLeaderSkillCutInLayer::calcBaseTopHeight(int count) {
    // With a layer height of 1136 and three strips of height 100, this is (1136 + 560 + 46 + 300)
    // / 2 = 1021. Each further strip raises the top by half a strip height, which keeps the group
    // balanced as it grows.
    baseTop = (getContentSize().height + kBaseOffset + kTitleHeight + static_cast<float>(count) * stripHeight()) / 2;
    return baseTop;
}

void BattleLeaderSkillCutInLayer::playCutIn(const std::vector<PlayerForLeaderSkillCutIn>& players, int myPosition) {
    if (players.empty()) return;
    const int count = std::min(static_cast<int>(players.size()), kStrips);
    // This must precede the title placement and playCutInCell, because both read the stored
    // baseTop.
    calcBaseTopHeight(count);
    titleAnimation->setPositionY(baseTop - kTitleHeight / 2);
    titleAnimation->playSection(kTitleSection);
    playBackgroundShadow();
    for (int i = 0; i < count; ++i) playCutInCell(players[static_cast<std::size_t>(i)], i, myPosition);
    kiv::playSoundEffect(kSound, false);
}

void BattleLeaderSkillCutInLayer::playBackgroundShadow() {
    if (shadow == nullptr) return;
    shadow->stopAllActions();
    shadow->runAction(engine::Sequence::create(engine::FadeTo::create(kShadowFade, kShadowOpacity),
                                               engine::DelayTime::create(kShadowHold),
                                               engine::FadeTo::create(kShadowFade, 0)));
}

void BattleLeaderSkillCutInLayer::playCutInCell(const PlayerForLeaderSkillCutIn& player, int position, int myPosition) {
    BattleLeaderSkillCutInCell* strip = getStrip(position);
    if (strip == nullptr) return;
    // The index is clamped to 0..3, then raised by one when it is below myPosition. With
    // myPosition 2, index 0 uses background 1, while index 3 keeps 3.
    const int index = player.playerIndex < 1 ? 0 : (player.playerIndex > 2 ? 3 : player.playerIndex);
    strip->setPlayerName(player.name);
    strip->setBackgroundSprite(index < myPosition ? index + 1 : index);
    strip->setLeaderKiv(player.leaderKivId);
    const float width = getContentSize().width;
    const float y = baseTop - kFirstStripOffset - static_cast<float>(position) * strip->getContentSize().height;
    strip->stopAllActions();
    // An earlier run leaves the strip at x = -width, so it is put back at the right edge before
    // sliding in again.
    strip->setPosition(width, y);
    // getStrip has already rejected positions outside 0..2, so this index stays within the table.
    const StripTiming& timing = kTimings[position];
    strip->runAction(engine::Sequence::create(
        engine::DelayTime::create(timing.delay), engine::FadeIn::create(kStripFadeIn),
        engine::MoveTo::create(timing.slideIn, engine::Vec2(0, y)), engine::DelayTime::create(timing.hold),
        engine::Spawn::create(engine::MoveBy::create(timing.slideOut, engine::Vec2(-width, 0)),
                              engine::FadeOut::create(timing.slideOut))));
}
