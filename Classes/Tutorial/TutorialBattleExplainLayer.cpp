/*
 * Turns a loaded guide layout into a touchable overlay. Loading the layout hands over the end icon
 * and stamps the load time; enabling touch later installs one listener that forwards finished
 * touches to the delegate. The tap hint is hung on the end icon, so it needs that member assigned
 * first.
 */
#include "Classes/Tutorial/TutorialBattleExplainLayer.h"

#include "Classes/KivUtils.h"
#include "Classes/Tutorial/TutorialBattleExplainLayerDelegate.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"

TutorialBattleExplainLayer* TutorialBattleExplainLayer::create() { return engine::create<TutorialBattleExplainLayer>(); }

TutorialBattleExplainLayer::~TutorialBattleExplainLayer() {
    // A fixed-priority listener is not bound to a node's lifetime, and its lambdas capture this,
    // so it must be taken out before the object goes.
    if (touchListener != nullptr) getEventDispatcher()->removeEventListener(touchListener);
    if (endIcon != nullptr) endIcon->release();
}

bool TutorialBattleExplainLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "endIcon" || node == nullptr) return false;
    // Retaining before releasing keeps the node alive even when the same one is assigned twice.
    node->retain();
    if (endIcon != nullptr) endIcon->release();
    endIcon = node;
    return true;
}

void TutorialBattleExplainLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    loadedAt = engine::clock::nowUnixSeconds();
}

void TutorialBattleExplainLayer::setTouchEnabled(bool) {
    if (touchListener != nullptr) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // Without a delegate the touch is not claimed, so no end event follows for it.
    touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return delegate != nullptr; };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        if (delegate != nullptr) delegate->battleExplainLayerTouched(touch, event);
    };
    touchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithFixedPriority(touchListener, kTouchPriority);
}

void TutorialBattleExplainLayer::addTapAnimationWithDelay(float seconds) {
    scheduleOnce([this](float dt) { addTapAnimation(dt); }, seconds, "addTapAnimation");
}

void TutorialBattleExplainLayer::addTapAnimation(float) {
    // A layout without an end icon simply shows no hint.
    if (endIcon == nullptr) return;
    engine::SamNode* hint = kiv::createSuperAnimNodeFromFile(kTapHint, 0);
    if (hint == nullptr) return;
    endIcon->addChild(hint);
    hint->playSection("motion_start", true);
}
