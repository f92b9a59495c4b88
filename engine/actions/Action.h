#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that happens to a node over frames. The action manager starts it on its target in
// its first tick, steps it once per frame until it is done, then stops and releases it.
// Aligned to a cache line: the common actions fit in one, so a step loads one line per action.
class alignas(64) Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // One frame of dt seconds (0 in the first tick).
    virtual void step(float dt);
    // t is the progress, 0 to 1.
    virtual void update(float t);
    // Detaches the action from its target; it does nothing more until started again.
    virtual void stop();
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    // The manager names the target when the action is run, before its first tick starts it.
    friend class ActionManager;

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace engine
