/*
 * Plays one finger and the back key into the engine. World points are converted to UI coordinates,
 * queued in the event dispatcher and delivered by the frame that follows. The file-level finger
 * remembers whether it is down and where, which lets press, moveTo and release work as separate
 * calls; drag and longPress are built on them.
 */
#include "engine/testing/Input.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/testing/Frames.h"

namespace engine::testing {
namespace {

constexpr int kFingerId = 0;

// worldPoint has a meaning only while down is true; release() lifts the finger there.
struct Finger {
    bool down = false;
    Vec2 worldPoint;
};

Finger finger;

// A finger left down by one test must not carry into the next: the harness resets singletons.
void putFingerDown(const Vec2& worldPoint) {
    finger = {true, worldPoint};
    SingletonRegistry::add("testing::Finger", [] { finger = {}; });
}

void queueTouch(EventDispatcher::TouchPhase phase, const Vec2& worldPoint) {
    Director* director = Director::getInstance();
    director->getEventDispatcher()->queueTouch(phase, kFingerId, director->convertToUI(worldPoint));
}

// The centre is taken in the node's own coordinates, (50, 20) for a 100 x 40 node, and then
// transformed to world space.
Vec2 worldCentre(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

}  // namespace

void tap(const Vec2& worldPoint) {
    queueTouch(EventDispatcher::TouchPhase::BEGAN, worldPoint);
    queueTouch(EventDispatcher::TouchPhase::ENDED, worldPoint);
    // A tap uses the same finger id, so it also ends an earlier press(); a release() after it
    // returns false.
    finger.down = false;
    step();
}

bool tap(Node* node) {
    if (node == nullptr || !node->isRunning()) return false;
    tap(worldCentre(node));
    return true;
}

void press(const Vec2& worldPoint) {
    queueTouch(EventDispatcher::TouchPhase::BEGAN, worldPoint);
    putFingerDown(worldPoint);
    step();
}

bool moveTo(const Vec2& worldPoint) {
    if (!finger.down) return false;
    queueTouch(EventDispatcher::TouchPhase::MOVED, worldPoint);
    finger.worldPoint = worldPoint;
    step();
    return true;
}

bool release() {
    if (!finger.down) return false;
    queueTouch(EventDispatcher::TouchPhase::ENDED, finger.worldPoint);
    finger.down = false;
    step();
    return true;
}

void drag(const Vec2& from, const Vec2& to, float seconds, int steps) {
    press(from);
    // Fewer than one step becomes a single move to the end, which also keeps the division below
    // from dividing by zero.
    const int moves = steps < 1 ? 1 : steps;
    const float perMove = seconds / static_cast<float>(moves);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        // With four moves from x = 0 to x = 100 the points are 25, 50, 75 and then `to` itself,
        // free of rounding.
        queueTouch(EventDispatcher::TouchPhase::MOVED, i == moves ? to : from + (to - from) * t);
        // 0.5 s over five moves gives 0.1 s, or six frames, each. With no time to spend, runFor
        // would run no frame and the move would wait in the queue.
        if (perMove > 0) {
            runFor(perMove);
        } else {
            step();
        }
    }
    // The loop queues its moves without moveTo(), so the stored point is still `from` until this
    // line.
    finger.worldPoint = to;
    release();
}

bool longPress(Node* node, float seconds) {
    if (node == nullptr || !node->isRunning()) return false;
    press(worldCentre(node));
    runFor(seconds);
    release();
    return true;
}

void back() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueKey(true, KeyCode::BACK);
    dispatcher->queueKey(false, KeyCode::BACK);
    step();
}

}  // namespace engine::testing
