#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Touches and keys as a person would make them, queued through the dispatcher and delivered by
// the frames these functions run. Points are in world space. One finger at a time.
namespace engine::testing {

// Began and ended at the point, delivered in the next frame.
void tap(const Vec2& worldPoint);
// At the centre of the node's bounding box in world space; false (and nothing sent) when the
// node is not running.
bool tap(Node* node);

// Puts the finger down and runs one frame.
void press(const Vec2& worldPoint);
// Moves the finger that is down and runs one frame; false when no finger is down.
bool moveTo(const Vec2& worldPoint);
// Lifts the finger where it is and runs one frame; false when no finger is down.
bool release();

// Press at from, `steps` moves spread evenly over `seconds` ending at to, then release.
void drag(const Vec2& from, const Vec2& to, float seconds, int steps);
// Press at the node's centre, hold for `seconds`, release; false when the node is not running.
bool longPress(Node* node, float seconds);

// The back key, pressed and released, delivered in the next frame.
void back();

}  // namespace engine::testing
