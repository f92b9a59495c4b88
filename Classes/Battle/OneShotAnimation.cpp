/*
 * Plays one section of an animation file and takes itself off its parent when that section ends.
 * The node registers itself as listener while loading the animation, so the end of the section
 * comes back to onSectionEnd.
 */
#include "Classes/Battle/OneShotAnimation.h"

#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

namespace kiv::battle {

OneShotAnimation* OneShotAnimation::create(const std::string& path) { return engine::create<OneShotAnimation>(path); }

bool OneShotAnimation::init(const std::string& path) {
    if (!engine::Node::init()) return false;
    animation = kiv::createSuperAnimNodeFromFile(path, 0, this);
    if (animation == nullptr) return false;
    // Centred on this node's position.
    animation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(animation);
    return true;
}

OneShotAnimation::~OneShotAnimation() {
    // The animation may outlive this node if something else retains it, so it must not keep the
    // node as its listener.
    if (animation != nullptr) animation->setListener(nullptr);
}

bool OneShotAnimation::play() { return animation != nullptr && animation->playSection(kSection); }

void OneShotAnimation::onSectionEnd(int, const std::string& section) {
    if (section == kSection) removeFromParent();
}

void OneShotAnimation::onTimeEvent(int, const std::string&, int) {}

}  // namespace kiv::battle
