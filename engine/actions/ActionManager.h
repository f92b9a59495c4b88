#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node; stepped in step 4 of each frame, after the scheduler's
// timers. Targets are stepped in the order they first got an action, and each target's actions
// in the order they were run. A target is retained while it has actions, and each action while
// it runs. An action added before this frame's update gets its first tick (at elapsed 0) in
// that update; one added during or after it, in the next frame's. Main thread only.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // The paused flag is used only when the target has no actions yet. An action that is
    // already running is refused with an engine error.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Every action of the target with that tag.
    void removeActionByTag(int tag, Node* target);
    // The oldest action of the target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr;  // retained
        std::uint64_t firstTickUpdate = 0;
        bool started = false;
        bool removed = false;
    };
    using SlotPtr = std::shared_ptr<Slot>;
    struct TargetEntry {
        Node* target = nullptr;  // retained
        bool paused = false;
        bool removed = false;
        std::vector<SlotPtr> slots;  // in run order
    };
    using EntryPtr = std::shared_ptr<TargetEntry>;

    static void forgetDestroyedRef(Ref* object);

    EntryPtr findEntry(const Node* target) const;
    bool isRunning(const Action* action) const;
    void removeSlot(TargetEntry& entry, const SlotPtr& slot);
    void dropEntryIfEmpty(const EntryPtr& entry);
    // Stops and releases every action of the target; the target is released too unless it is
    // being destroyed.
    void forgetTarget(const Ref* target, bool targetIsDying);
    void noteRemovedEntry();
    void compactEntries();
    void stepEntry(const EntryPtr& entry, float dt);
    void stepSlot(const EntryPtr& entry, const SlotPtr& slot, float dt);

    std::vector<EntryPtr> entries_;  // in the order the targets first got an action
    // Keyed by the target's Ref address, which is all a dying object still has.
    std::unordered_map<const Ref*, EntryPtr> entryByTarget_;
    std::unordered_map<const Action*, const Node*> runningActions_;
    std::uint64_t updatesStarted_ = 0;
    bool updating_ = false;
    std::size_t removedEntries_ = 0;  // flagged entries still in entries_
};

}  // namespace engine
