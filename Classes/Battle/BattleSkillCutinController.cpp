/*
 * Fills the cut-in layer with pictures and a title, sets which frame shows, then starts the
 * layer's timeline and hides the layer after a fixed time. Both play overloads end in runCutin,
 * once the contents are in place. A single cut-in is one layout node, while a combination gets a
 * parent node on which play2, play3 or play4 place their clipped strips. The class keeps no state
 * of its own: what was shown last lives in the layer, so each play empties the container first.
 * Targets are looked up by tag and skipped when absent.
 */
#include "Classes/Battle/BattleSkillCutinController.h"

#include <cstdio>

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SoundNames.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

// Both factors are one, so the glow's colour is added to what lies behind it instead of covering
// it.
constexpr engine::BlendFunc kAdditive{1, 1};
constexpr float kAlphaThreshold = 0.001f;
// Height of the strips' parent in the layer. A strip at y -568 cancels it and lands at 0; one at
// -588 lands at -20.
constexpr float kStripY = 568;

struct Strip {
    const char* stencil;
    const char* layout;
    engine::Vec2 position;
};

// The format must take exactly one int. snprintf cuts longer text at 127 characters; the longest
// path built here has 51, even with an 11-character id.
std::string formatted(const char* format, int id) {
    char text[128];
    std::snprintf(text, sizeof text, format, id);
    return text;
}

// A node that is null or no sprite is skipped, since the cast gives null for both. When the image
// yields no frame the sprite keeps its picture, but the blend mode is still set.
void showImage(engine::Node* node, const std::string& image, bool additive) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(image)) sprite->setSpriteFrame(frame);
    if (additive) sprite->setBlendFunc(kAdditive);
}

// The picture sprite (tag 10010) and its glow (10030) of a loaded cut-in layout.
void showPicture(engine::Node* cutin, const std::string& image) {
    // Accepts the null of a layout that failed to load. The glow is looked up under the picture,
    // not under the layout's root.
    engine::Node* picture = cutin != nullptr ? cutin->getChildByTag(BattleSkillCutinController::kPictureTag) : nullptr;
    if (picture == nullptr) return;
    showImage(picture, image, false);
    showImage(picture->getChildByTag(BattleSkillCutinController::kPictureGlowTag), image, true);
}

// Only the first path is tested for existence; the fallback is returned untested, and showImage
// copes when no frame comes of it.
std::string combinationPicture(int unitId) {
    const std::string own = formatted("cutin/skill_co/monster/cutin_%d.png", unitId);
    if (engine::FileUtils::getInstance()->isFileExist(own)) return own;
    return formatted("cutin/skill/monster/cutin_s_monster_%d.png", unitId);
}

// Pairs units and strips by index and stops at the shorter list, so play4 given two ids adds just
// its first two strips.
void addStrips(engine::Node* parent, const std::vector<int>& unitIds, const std::vector<Strip>& strips) {
    for (std::size_t unit = 0; unit < strips.size() && unit < unitIds.size(); ++unit) {
        BattleSkillCutinController::addClippedAnimation(parent, strips[unit].stencil, strips[unit].layout,
                                                        unitIds[unit], strips[unit].position);
    }
}

}  // namespace

void BattleSkillCutinController::play(engine::Layer* layer, int unitId, int skillId) {
    if (layer == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_SKILL_INSERT, false);
    engine::Node* cutin = kiv::createNodeFromCCB(kSingleLayout);
    showPicture(cutin, formatted("cutin/skill/monster/cutin_s_monster_%d.png", unitId));
    if (engine::Node* container = layer->getChildByTag(kContainerTag)) {
        // Takes away the previous cut-in even when the new layout failed to load, so an old
        // picture can't play under the new title.
        container->removeAllChildren();
        if (cutin != nullptr) container->addChild(cutin);
    }
    setTitle(layer, formatted("cutin/skill/name/skill_name_%d.png", skillId));
    // A combination cut-in played earlier may have left its frame visible on this same layer.
    for (int tag : kFrameTags) {
        if (engine::Node* frame = layer->getChildByTag(tag)) frame->setVisible(false);
    }
    runCutin(layer);
}

void BattleSkillCutinController::play(engine::Layer* layer, const std::vector<int>& unitIds, int combinationSkillId) {
    if (layer == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_UNION_INSERT, false);
    // Must come before the strips are built, because addClippedAnimation looks its stencils up by
    // frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSplitterAtlas);
    engine::Node* strips = engine::Node::create();
    strips->setPosition(layer->getContentSize().width / 2, kStripY);
    if (engine::Node* container = layer->getChildByTag(kContainerTag)) {
        container->removeAllChildren();
        container->addChild(strips);
    }
    // The index into kFrameTags is the unit count less two: three units take index 1, the tag
    // 20030.
    switch (unitIds.size()) {
        case 2:
            play2(strips, unitIds);
            showFrameOnly(layer, kFrameTags[0]);
            break;
        case 3:
            play3(strips, unitIds);
            showFrameOnly(layer, kFrameTags[1]);
            break;
        case 4:
            play4(strips, unitIds);
            showFrameOnly(layer, kFrameTags[2]);
            break;
        default:
            break;
    }
    setTitle(layer, formatted("cutin/skill_co/name/renkei_name_%d.png", combinationSkillId));
    runCutin(layer);
}

// The x offsets count from the layer's middle: on a layer 640 wide the parent stands at 320, so
// the strips land at x -160 and 160.
void BattleSkillCutinController::play2(engine::Node* parent, const std::vector<int>& unitIds) {
    addStrips(parent, unitIds,
              {{"cutin_splitter_20.png", kDownLayout, {-480, -568}}, {"cutin_splitter_21.png", kUpLayout, {-160, -568}}});
}

// The outer strips sit 20 lower than the middle one, at -588 against -568.
void BattleSkillCutinController::play3(engine::Node* parent, const std::vector<int>& unitIds) {
    addStrips(parent, unitIds,
              {{"cutin_splitter_30.png", kDownLayout, {-520, -588}},
               {"cutin_splitter_31.png", kUpLayout, {-320, -568}},
               {"cutin_splitter_32.png", kDownLayout, {-120, -588}}});
}

void BattleSkillCutinController::play4(engine::Node* parent, const std::vector<int>& unitIds) {
    addStrips(parent, unitIds,
              {{"cutin_splitter_40.png", kDownLayout, {-560, -568}},
               {"cutin_splitter_41.png", kUpLayout, {-400, -568}},
               {"cutin_splitter_42.png", kDownLayout, {-240, -568}},
               {"cutin_splitter_43.png", kUpLayout, {-90, -568}}});
}

void BattleSkillCutinController::addClippedAnimation(engine::Node* parent, const std::string& stencilFrame,
                                                     const std::string& layout, int unitId,
                                                     const engine::Vec2& position) {
    if (parent == nullptr) return;
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(stencilFrame);
    // An empty sprite stands in for a missing frame, so the clipping node is still created with a
    // stencil.
    if (stencil == nullptr) stencil = engine::Sprite::create();
    engine::ClippingNode* clipping = engine::ClippingNode::create(stencil);
    clipping->setAlphaThreshold(kAlphaThreshold);
    // Only the layout is moved; the stencil stays at the parent's origin. If the layout fails to
    // load, the clipping node is added without content.
    if (engine::Node* strip = kiv::createNodeFromCCB(layout)) {
        showPicture(strip, combinationPicture(unitId));
        strip->setPosition(position);
        clipping->addChild(strip, 1);
    }
    parent->addChild(clipping);
}

// The layer must not be null here; both play overloads check it before they call.
void BattleSkillCutinController::setTitle(engine::Layer* layer, const std::string& image) {
    auto* title = dynamic_cast<engine::Sprite*>(layer->getChildByTag(kTitleTag));
    if (title == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(image)) title->setSpriteFrame(frame);
}

void BattleSkillCutinController::showFrameOnly(engine::Layer* layer, int frameTag) {
    for (int tag : kFrameTags) {
        if (engine::Node* frame = layer->getChildByTag(tag)) frame->setVisible(tag == frameTag);
    }
}

void BattleSkillCutinController::runCutin(engine::Layer* layer) {
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(layer->getUserObject())) {
        manager->runAnimationsForSequenceNamed("cutin");
    }
    // Drops the pending hide of an earlier cut-in. Without this, a cut-in started 0.6 s after
    // another would vanish at 1.0 s, after only 0.4 s, instead of at 1.6 s.
    layer->stopAllActions();
    layer->setVisible(true);
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::Hide::create()));
}
