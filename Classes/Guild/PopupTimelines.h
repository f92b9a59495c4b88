#pragma once

#include <string>

namespace engine {
class AnimationManager;
class AnimationManagerDelegate;
class Node;
}  // namespace engine

// The named timelines that open and close the popups inside a guild screen's layout. The screen
// is the timelines' delegate only while one of them plays, so "playing" is the delegate being
// set; a timeline missing from the layout completes at once, so that the screen never waits for
// it. Main thread only.
class PopupTimelines {
public:
    // Neither is retained: both are the screen itself, which owns this.
    PopupTimelines(const engine::Node* root, engine::AnimationManagerDelegate* delegate) : root_(root), delegate_(delegate) {}

    void play(const std::string& name);
    bool isPlaying() const;
    // At the end of a timeline: the screen stops being the delegate.
    void finished();

private:
    engine::AnimationManager* manager() const;

    const engine::Node* root_;
    engine::AnimationManagerDelegate* delegate_;
};
