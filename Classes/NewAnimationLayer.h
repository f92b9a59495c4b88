#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
}

// The animated "new" mark. Each time it enters the scene it starts its animation afresh: the
// opening section, then the loop for as long as it stays.
class NewAnimationLayer : public engine::Node, public engine::NodeLoadedListener, public engine::SamListener {
public:
    static constexpr const char* kAnimationFile = "sam/new_animation/frame_new.sam";
    static constexpr const char* kOpeningSection = "motion_start";
    static constexpr const char* kLoopSection = "loop";

    static NewAnimationLayer* create();

    ~NewAnimationLayer() override;

    // Null until the first entry, and when the animation file is missing.
    engine::SamNode* getAnimationNode() const { return animation_; }

    void onEnter() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

private:
    void forgetAnimation();

    engine::SamNode* animation_ = nullptr;  // retained while known
};
