#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

class AnimationManagerDelegate;
class Node;

// Plays the timelines of one layout document. The layout reader makes one per document and
// stores it as the root's user object. The clock is a per-frame timer on the scheduler with the
// root as its target, so a timeline stands still while the root is not running, and cleanup of
// the root stops it without a completion. Main thread only.
class AnimationManager : public Ref {
public:
    static AnimationManager* create();

    AnimationManager() = default;
    ~AnimationManager() override;
    bool init() { return true; }

    // Not retained: the root owns its manager. Forgotten when the root is destroyed.
    void setRootNode(Node* root);
    Node* getRootNode() const { return root_; }
    // The nodes of the tracks other than the root are retained while the manager lives.
    void addTimeline(LayoutTimeline timeline);
    std::vector<LayoutTimeline>& getTimelines() { return timelines_; }

    // Applies the timeline's time-0 values now and starts its clock, cancelling a running one
    // without a completion. False, with a log line and no change, for an unknown name.
    bool runAnimationsForSequenceNamed(const std::string& name);
    // "" when none runs.
    std::string getRunningSequenceName() const;
    bool hasSequence(const std::string& name) const;
    // -1 when there is no such timeline.
    float getSequenceDuration(const std::string& name) const;
    // The first autoplay timeline's name, or "".
    std::string getAutoplaySequenceName() const;

    // Not retained.
    void setDelegate(AnimationManagerDelegate* delegate) { delegate_ = delegate; }
    AnimationManagerDelegate* getDelegate() const { return delegate_; }

private:
    static void forgetDestroyedRoot(Ref* object);

    int indexOf(const std::string& name) const;
    void start(int index);
    void tick(float dt);
    // Returns false when a callback started another timeline (or the manager lost its root).
    bool fireCallbacksUpTo(double time);
    void complete();

    Node* root_ = nullptr;
    std::vector<LayoutTimeline> timelines_;
    std::vector<Node*> retainedNodes_;
    AnimationManagerDelegate* delegate_ = nullptr;

    int running_ = -1;
    double elapsed_ = 0;
    std::size_t nextCallback_ = 0;
    // Counts starts and stops, so a tick can tell that a callback replaced its timeline.
    std::uint64_t generation_ = 0;
};

}  // namespace engine
