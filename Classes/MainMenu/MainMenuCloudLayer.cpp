/*
 * Plays a looping cloud animation by hand, one fixed step per update, and resumes new instances at
 * the static frame the last one stored.
 */
#include "Classes/MainMenu/MainMenuCloudLayer.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/sam/SamNode.h"

namespace {

constexpr const char* kLoopSection = "motion_start";
constexpr float kFramesPerSecond = 60;

}  // namespace

int MainMenuCloudLayer::sharedFrame = 0;

MainMenuCloudLayer* MainMenuCloudLayer::create() { return engine::create<MainMenuCloudLayer>(); }

void MainMenuCloudLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    animation_ = kiv::createSuperAnimNodeFromFile(kCloudAnimation, 0);
    if (animation_ == nullptr) return;
    animation_->setAnchorPoint(engine::Vec2(0, 1));
    animation_->setPosition(0, engine::Director::getInstance()->getWinSize().height);
    addChild(animation_);
    animation_->playSection(kLoopSection, true);
    // Stops the animation's own updates, which would otherwise advance it a second time beside
    // update().
    animation_->unscheduleUpdate();
    // Turns the frame back into seconds for one catch-up step: frame 90 gives 1.5.
    if (sharedFrame != 0) animation_->update(static_cast<float>(sharedFrame) / kFramesPerSecond);
    scheduleUpdate();
}

void MainMenuCloudLayer::update(float) {
    if (animation_ == nullptr) return;
    animation_->update(kFrameStep);
    sharedFrame = animation_->getCurrentFrame();
}
