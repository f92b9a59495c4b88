/*
 * Plays the walking scenery as a chain of animation sections. startMarch plays the first cycle,
 * and each reported end of the walk section leads to onFinishMarch, which plays another cycle or
 * the stop section.
 */
#include "Classes/Battle/BattleBGLayer.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"

BattleBGLayer* BattleBGLayer::create() { return engine::create<BattleBGLayer>(); }

BattleBGLayer::~BattleBGLayer() {
    // The walk node has this layer as its listener, so the link is cut before the layer goes.
    if (walkAnimation != nullptr) walkAnimation->setListener(nullptr);
}

std::string BattleBGLayer::walkFileOf(const std::string& name) {
    return "battleEffects/battle_bg/walk_" + name + "/walk_" + name + ".sam";
}

void BattleBGLayer::setAnimationName(const std::string& name) {
    if (walkAnimation != nullptr) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string file = files->fullPathForFilename(walkFileOf(name));
    if (file.empty() || !files->isFileExist(file)) file = walkFileOf(kFallbackName);
    walkAnimation = kiv::createSuperAnimNodeFromFile(file, 0, this);
    // A failed load leaves walkAnimation null, so a later call tries again.
    if (walkAnimation == nullptr) return;
    addChild(walkAnimation);
    walkAnimation->setAnchorPoint(engine::Vec2(0.5f, 0));
    walkAnimation->setPosition(getContentSize().width / 2, kWalkY);
}

void BattleBGLayer::startMarch() {
    if (marching) return;
    marching = true;
    march();
}

void BattleBGLayer::march() {
    if (walkAnimation != nullptr) walkAnimation->playSection(kWalkSection);
}

void BattleBGLayer::onFinishMarch() {
    // With a loop count of 2 the walk plays three times: the ends read 2, 1 and 0, and the last
    // one stops the march.
    if (loopCount != 0) {
        march();
        if (loopCount > 0) --loopCount;
        return;
    }
    if (walkAnimation != nullptr) walkAnimation->playSection(kStopSection);
    marching = false;
}

void BattleBGLayer::OnAnimSectionEnd(int, const std::string& section) {
    if (section == kWalkSection) onFinishMarch();
}
