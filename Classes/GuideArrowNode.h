#pragma once

#include "engine/core/Node.h"

// The bobbing arrow that points the player at the next thing to tap. It plays the "guide_down"
// timeline of its layout "GuideArrowNode".
class GuideArrowNode : public engine::Node {
public:
    // Only Down runs the arrow; any other value hides it.
    enum class GuideDirection : int { None = 0, Down = 1 };

    static constexpr const char* kGuideDownTimeline = "guide_down";

    // Constructed and handed to the release pool; the plain node has nothing to initialise.
    static GuideArrowNode* create();

    // Down shows the arrow and starts "guide_down" unless it is already playing; anything else,
    // or an arrow made without its layout, hides it.
    void runGuide(GuideDirection direction);
};
