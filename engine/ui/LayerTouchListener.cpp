/*
 * Forwards the touches of one listener to a layer's four virtual handlers, so a layer subclass
 * receives them by overriding those.
 */
#include "engine/ui/LayerTouchListener.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"

namespace engine {

EventListenerTouchOneByOne* addLayerTouchListener(Layer* layer) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambdas hold the bare layer pointer, so the listener must not outlive the layer. A false
    // result here leaves the touch unclaimed.
    listener->onTouchBegan = [layer](Touch* touch, Event* event) { return layer->onTouchBegan(touch, event); };
    listener->onTouchMoved = [layer](Touch* touch, Event* event) { layer->onTouchMoved(touch, event); };
    listener->onTouchEnded = [layer](Touch* touch, Event* event) { layer->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [layer](Touch* touch, Event* event) { layer->onTouchCancelled(touch, event); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

}  // namespace engine
