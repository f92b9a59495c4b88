/*
 * Builds a touch barrier: entering registers a swallowing listener, and a beginning touch first
 * goes to the outside check and then to the test whether it hit this layer. The two results are
 * independent, so one touch can fire the callback and be blocked as well.
 */
#include "Classes/TouchSwallowLayer.h"

#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

TouchSwallowLayer* TouchSwallowLayer::create() { return engine::create<TouchSwallowLayer>(); }

void TouchSwallowLayer::setTouchOutsideOfNodeCallback(engine::Node*, engine::Node* outsideNode, engine::Ref* target,
                                                      engine::SEL_CallFunc selector) {
    outsideNode_ = outsideNode;
    callbackTarget_ = target;
    callbackSelector_ = selector;
}

void TouchSwallowLayer::onEnter() {
    engine::LayerColor::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void TouchSwallowLayer::onExit() {
    if (listener_ != nullptr) {
        // A null listener_ means not entered; clearing it keeps a second exit from removing it
        // twice.
        getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    engine::LayerColor::onExit();
}

bool TouchSwallowLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A hidden layer neither blocks nor reports.
    if (!isVisible()) return false;
    retain();  // the outside callback may close the popup this layer belongs to
    callOutsideCallbackFor(touch);
    const bool blocking = kiv::isTouchInside(this, touch);
    if (blocking) QVLogger::log(QVLogger::Debug, "%s:%d [debug] TOUCH BLOCKING", __PRETTY_FUNCTION__, __LINE__);
    release();
    // The answer was taken before release, which may free this layer.
    return blocking;
}

void TouchSwallowLayer::callOutsideCallbackFor(engine::Touch* touch) {
    // Without an outside node no touch counts as outside.
    if (outsideNode_ == nullptr || kiv::isTouchInside(outsideNode_, touch)) return;
    if (callbackTarget_ != nullptr && callbackSelector_ != nullptr) (callbackTarget_->*callbackSelector_)();
}
