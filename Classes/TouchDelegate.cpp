/*
 * Bridges a one-by-one touch listener to a TouchDelegate: each of the listener's four callbacks
 * forwards to the matching handler, and the began handler's answer goes back to the listener.
 */
#include "Classes/TouchDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

namespace kiv {

void listenForTouches(engine::Node* node, TouchDelegate* delegate, bool swallow) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The closures hold the bare pointer, so the delegate must live as long as the listener can
    // fire.
    listener->onTouchBegan = [delegate](engine::Touch* touch, engine::Event* event) {
        return delegate->ccTouchBegan(touch, event);
    };
    listener->onTouchMoved = [delegate](engine::Touch* touch, engine::Event* event) { delegate->ccTouchMoved(touch, event); };
    listener->onTouchEnded = [delegate](engine::Touch* touch, engine::Event* event) { delegate->ccTouchEnded(touch, event); };
    listener->onTouchCancelled = [delegate](engine::Touch* touch, engine::Event* event) {
        delegate->ccTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

}  // namespace kiv
