#pragma once

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class SamNode;
}

// The endless cloud animation behind the bottom menu. The frame it last showed is shared by
// every instance, so the clouds carry on from one screen to the next without a jump. It steps
// its animation by 1/60 s each frame, whatever the frame's duration. Main thread only.
class MainMenuCloudLayer : public engine::Node, public engine::NodeLoadedListener {
public:
    static constexpr const char* kCloudAnimation = "sam/mainmenu_clouds/mainmenu_clouds.sam";
    static constexpr float kFrameStep = 1.0f / 60;

    // The frame the clouds showed last, in any instance; 0 at program start.
    static int sharedFrame;

    static MainMenuCloudLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void update(float dt) override;

    engine::SamNode* getAnimation() const { return animation_; }

private:
    engine::SamNode* animation_ = nullptr;  // owned by the node tree
};
