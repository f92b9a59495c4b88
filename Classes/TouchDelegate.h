#pragma once

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

namespace kiv {

// Touch handlers that cells and the in-app banner override as they need. Stateless; never
// deleted through this interface.
class TouchDelegate {
public:
    virtual bool ccTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return false; }
    virtual void ccTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
    virtual void ccTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
    virtual void ccTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

protected:
    ~TouchDelegate() = default;
};

// Hands the touches of a one-by-one listener on the node (with its scene-graph priority) to the
// delegate's four handlers; the listener lives as long as the node's listeners do.
void listenForTouches(engine::Node* node, TouchDelegate* delegate, bool swallow);

}  // namespace kiv
