/*
 * Plays a two-part animation that restarts on each entry into the scene. onEnter drops the node of
 * the previous entry, builds a new one with this layer as its listener and plays the opening;
 * onSectionEnd then switches to the loop. The layer holds its own reference to the node besides
 * the one it has as parent.
 */
#include "Classes/NewAnimationLayer.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"

namespace {

constexpr int kAnimationId = 0;

}  // namespace

NewAnimationLayer* NewAnimationLayer::create() { return engine::create<NewAnimationLayer>(); }

NewAnimationLayer::~NewAnimationLayer() {
    if (animation_ == nullptr) return;
    animation_->setListener(nullptr);
    animation_->release();
}

void NewAnimationLayer::forgetAnimation() {
    if (animation_ == nullptr) return;
    // The layer's own reference keeps the node alive past removeChild, so its listener can still
    // be cleared.
    if (animation_->getParent() == this) removeChild(animation_);
    animation_->setListener(nullptr);
    animation_->release();
    animation_ = nullptr;
}

void NewAnimationLayer::onEnter() {
    engine::Node::onEnter();
    forgetAnimation();
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(kAnimationFile, kAnimationId, this);
    if (engine::FileUtils::getInstance()->fullPathForFilename(kAnimationFile).empty()) {
        // The helper still hands out an empty node; it is not shown and dies with the pool.
        animation->setListener(nullptr);
        return;
    }
    // Stored before playing starts, since onSectionEnd does nothing while animation_ is null.
    animation_ = animation;
    animation_->retain();
    addChild(animation_);
    animation_->playSection(kOpeningSection, true);
}

void NewAnimationLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void NewAnimationLayer::onSectionEnd(int, const std::string& section) {
    if (section == kOpeningSection && animation_ != nullptr) animation_->playSection(kLoopSection, true);
}

void NewAnimationLayer::onTimeEvent(int, const std::string&, int) {}
