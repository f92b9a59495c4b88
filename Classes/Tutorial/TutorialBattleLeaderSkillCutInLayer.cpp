/*
 * Presents the participants' leader skills as a title above up to three strips. prepareLayer
 * builds the nodes once; playCutIn then computes the top of the block, fills the strips and slides
 * them in, and playCutOut sends a single strip away. The strips are kept and reused, and the
 * stored top height ties the title and strip positions together.
 */
#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayer.h"

#include <algorithm>

#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"

namespace {

struct StripTiming {
    float delay, slideIn, slideOut;
};

// Indexed by strip, in seconds. With the 0.1 fade between delay and slide, the strips are in place
// after about 0.25, 0.37 and 0.48.
constexpr StripTiming kTimings[] = {{0.0167f, 0.1333f, 0.2f}, {0.1333f, 0.1334f, 0.2f}, {0.25f, 0.1333f, 0.2f}};
constexpr float kStripFadeIn = 0.1f;

}  // namespace

TutorialBattleLeaderSkillCutInLayer* TutorialBattleLeaderSkillCutInLayer::create() {
    return engine::create<TutorialBattleLeaderSkillCutInLayer>();
}

// May be called again: only nodes that are still missing are created, including strips whose
// layout failed to load before.
void TutorialBattleLeaderSkillCutInLayer::prepareLayer() {
    const engine::Size size = getContentSize();
    if (colourLayer == nullptr) {
        colourLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
        colourLayer->setPosition(0, 0);
        addChild(colourLayer);
    }
    if (title == nullptr) {
        title = kiv::createSuperAnimNodeFromFile(kTitleAnimation, 0);
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPositionX(size.width * 0.5f);
        addChild(title);
    }
    // A reference to the pointer, so that the new strip is stored in the array itself.
    for (BattleLeaderSkillCutInCell*& strip : strips) {
        if (strip != nullptr) continue;
        strip = dynamic_cast<BattleLeaderSkillCutInCell*>(kiv::createNodeFromCCB(kStripLayout));
        if (strip == nullptr) continue;
        // Starts transparent, because playCutInCell brings the strip up with a fade.
        strip->setOpacity(0);
        addChild(strip);
    }
}

BattleLeaderSkillCutInCell* TutorialBattleLeaderSkillCutInLayer::getTutorialStrip(int index) const {
    return index >= 0 && index < kStrips ? strips[static_cast<std::size_t>(index)] : nullptr;
}

// Measures the first strip that exists, as all are made from the same layout; without one the
// height counts as 0.
float TutorialBattleLeaderSkillCutInLayer::stripHeight() const {
    for (const BattleLeaderSkillCutInCell* strip : strips) {
        if (strip != nullptr) return strip->getContentSize().height;
    }
    return 0;
}

float TutorialBattleLeaderSkillCutInLayer::calcBaseTopHeight(int count) {
    // Centres title and strips as one block, so each further strip raises the top by half its
    // height: three strips of height 100 add 150.
    baseTop = (getContentSize().height + kBaseOffset + kTitleHeight + static_cast<float>(count) * stripHeight()) * 0.5f;
    return baseTop;
}

void TutorialBattleLeaderSkillCutInLayer::getCutInCell(const PlayerForLeaderSkillCutIn& player, int index) {
    BattleLeaderSkillCutInCell* strip = getTutorialStrip(index);
    if (strip == nullptr) return;
    strip->setPlayerName(player.name);
    // Player indices are shifted by one for the background, so player 0 uses background 1.
    strip->setBackgroundSprite(player.playerIndex + 1);
    strip->setLeaderKiv(player.leaderKivId);
    // Parks the strip just past the right edge, in its row below the top. The top is read from
    // baseTop, so calcBaseTopHeight has to run before this.
    strip->setPosition(getContentSize().width,
                       baseTop - kFirstStripOffset - static_cast<float>(index) * strip->getContentSize().height);
}

void TutorialBattleLeaderSkillCutInLayer::playCutInCell(const PlayerForLeaderSkillCutIn& player, int index) {
    getCutInCell(player, index);
    BattleLeaderSkillCutInCell* strip = getTutorialStrip(index);
    if (strip == nullptr) return;
    const StripTiming& timing = kTimings[index];
    // Ends a slide-out that may still be running, which would otherwise keep moving and fading the
    // strip during its entrance.
    strip->stopAllActions();
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(timing.delay), engine::FadeIn::create(kStripFadeIn),
                                              engine::MoveTo::create(timing.slideIn, engine::Vec2(0, strip->getPositionY()))));
}

void TutorialBattleLeaderSkillCutInLayer::playCutIn(const std::vector<PlayerForLeaderSkillCutIn>& players) {
    if (players.empty()) return;
    // Players beyond the number of strips are not shown, and the height is computed only for those
    // that are.
    const int count = std::min(static_cast<int>(players.size()), kStrips);
    calcBaseTopHeight(count);
    if (title != nullptr) {
        title->setPositionY(baseTop - kTitleHeight * 0.5f);
        title->playSection("motion_start");
    }
    playBackgroundShadow();
    for (int i = 0; i < count; ++i) playCutInCell(players[static_cast<std::size_t>(i)], i);
    kiv::playSoundEffect(kSound, false);
}

void TutorialBattleLeaderSkillCutInLayer::playCutOut(int index) {
    BattleLeaderSkillCutInCell* strip = getTutorialStrip(index);
    if (strip == nullptr) return;
    const float seconds = kTimings[index].slideOut;
    // Moves the strip left by its own width while fading. It stays a child, and the next
    // getCutInCell puts it back at the right edge.
    strip->runAction(engine::Spawn::create(
        engine::MoveBy::create(seconds, engine::Vec2(-strip->getContentSize().width, 0)), engine::FadeOut::create(seconds)));
}
