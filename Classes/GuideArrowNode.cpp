#include "Classes/GuideArrowNode.h"

#include <new>

#include "engine/layout/AnimationManager.h"

GuideArrowNode* GuideArrowNode::create() {
    auto* arrow = new (std::nothrow) GuideArrowNode();
    if (arrow == nullptr) return nullptr;
    arrow->autorelease();
    return arrow;
}

void GuideArrowNode::runGuide(GuideDirection direction) {
    auto* timelines = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (timelines == nullptr || direction != GuideDirection::Down) {
        setVisible(false);
        return;
    }
    // Shown even when the timeline is already playing: an arrow hidden in between comes back
    // without its bob restarting.
    setVisible(true);
    if (timelines->getRunningSequenceName() != kGuideDownTimeline) {
        timelines->runAnimationsForSequenceNamed(kGuideDownTimeline);
    }
}
