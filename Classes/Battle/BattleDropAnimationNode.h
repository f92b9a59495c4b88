#pragma once

#include "engine/core/Node.h"

class BattleLayer;

// The drop of a dead enemy flying from the enemy to the battle menu's counter: the drop sound
// and the menu's new drops at once, the soul animation and two shines, a jump to the counter,
// then the screen's drop count raised, after which the node removes itself. Main thread only.
class BattleDropAnimationNode : public engine::Node {
public:
    static constexpr float kShineSeconds = 1.217f;
    static constexpr float kJumpDelaySeconds = 0.6667f;
    static constexpr float kJumpSeconds = 0.55f;
    static constexpr float kJumpHeight = -50;

    // The screen is the node's parent-to-be and outlives it.
    static BattleDropAnimationNode* create(BattleLayer* screen, const engine::Vec2& start, const engine::Vec2& end,
                                           int dropCount);
    bool init(BattleLayer* screen, const engine::Vec2& start, const engine::Vec2& end, int dropCount);

    void play();

    const engine::Vec2& getStartPosition() const { return startPosition; }
    const engine::Vec2& getEndPosition() const { return endPosition; }
    int getDropCount() const { return dropCount; }

private:
    engine::Vec2 startPosition;
    engine::Vec2 endPosition;
    BattleLayer* screen = nullptr;
    int dropCount = 0;
};
