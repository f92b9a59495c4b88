/*
 * Runs a screen's popup timelines through the animation manager found as the root's user object,
 * looked up afresh on each call. play() sets the delegate, finished() clears it and isPlaying()
 * reads it.
 */
#include "Classes/Guild/PopupTimelines.h"

#include "engine/core/Node.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/AnimationManagerDelegate.h"

engine::AnimationManager* PopupTimelines::manager() const {
    return dynamic_cast<engine::AnimationManager*>(root_->getUserObject());
}

void PopupTimelines::play(const std::string& name) {
    engine::AnimationManager* timelines = manager();
    if (timelines == nullptr || !timelines->hasSequence(name)) {
        // Completion is reported from inside play(), so the screen's handler runs before play()
        // returns.
        delegate_->completedAnimationSequenceNamed(name);
        return;
    }
    timelines->setDelegate(delegate_);
    timelines->runAnimationsForSequenceNamed(name);
}

bool PopupTimelines::isPlaying() const {
    engine::AnimationManager* timelines = manager();
    return timelines != nullptr && timelines->getDelegate() != nullptr;
}

void PopupTimelines::finished() {
    if (engine::AnimationManager* timelines = manager()) timelines->setDelegate(nullptr);
}
