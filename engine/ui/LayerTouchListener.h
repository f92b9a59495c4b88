#pragma once

namespace engine {

class EventListenerTouchOneByOne;
class Layer;

// Registers a swallowing one-by-one touch listener at the layer's scene-graph priority that
// calls the layer's virtual touch handlers. The built-in widgets use it; the dispatcher owns the
// listener, and the layer's destruction removes it.
EventListenerTouchOneByOne* addLayerTouchListener(Layer* layer);

}  // namespace engine
