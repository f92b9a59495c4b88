#pragma once

#include <cstddef>
#include <cstdint>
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
    // Records are kept by value in contiguous lists and stepped in order, so a frame walks
    // memory front to back. While the pass runs, removal only flags a record (indices stay
    // valid for the rest of the pass); flagged records are dropped after it.
    struct Slot {
        Action* action = nullptr;  // retained
        std::uint64_t firstTickUpdate = 0;
        bool started = false;
        bool removed = false;
    };
    // A target's slots in run order. Most targets run one action, so the first slot is kept in
    // the entry itself and a frame reaches it without another hop.
    struct SlotList {
        std::size_t size() const { return count; }
        Slot& operator[](std::size_t i) { return i == 0 ? first : rest[i - 1]; }
        const Slot& operator[](std::size_t i) const { return i == 0 ? first : rest[i - 1]; }
        void push_back(const Slot& slot);
        void erase(std::size_t i);
        void eraseRemoved();
        void clear();

        Slot first;
        std::vector<Slot> rest;
        std::size_t count = 0;
    };
    struct TargetEntry {
        Node* target = nullptr;  // retained
        bool paused = false;
        bool removed = false;
        bool hasRemovedSlots = false;  // flagged slots still in the list
        SlotList slots;
    };
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    static void forgetDestroyedRef(Ref* object);

    std::size_t findEntry(const Ref* target) const;
    bool isRunning(const Action* action) const;
    // Stops and releases the slot's action; the entry itself stays, even when left empty.
    void removeSlot(std::size_t entryIndex, std::size_t slotIndex);
    // removeSlot for the entry's live slot that runs the action, if there is one.
    void removeLiveSlotOf(std::size_t entryIndex, const Action* action);
    static std::size_t liveSlotCount(const SlotList& slots);
    void dropEntryIfEmpty(std::size_t entryIndex);
    void dropEntryIfEmpty(const Ref* target);
    // Stops and releases every action of the target; the target is released too unless it is
    // being destroyed.
    void forgetTarget(const Ref* target, bool targetIsDying);
    void noteRemovedEntry();
    void compactEntries();
    void compactRemovedSlots();
    void stepEntry(std::size_t entryIndex, float dt);
    void stepSlot(std::size_t entryIndex, std::size_t slotIndex, float dt);

    std::vector<TargetEntry> entries_;  // in the order the targets first got an action
    // Index into entries_, keyed by the target's Ref address, which is all a dying object still has.
    std::unordered_map<const Ref*, std::size_t> entryByTarget_;
    std::unordered_map<const Action*, const Node*> runningActions_;
    std::vector<std::size_t> entriesWithRemovedSlots_;  // flagged during the pass
    std::uint64_t updatesStarted_ = 0;
    bool updating_ = false;
    std::size_t removedEntries_ = 0;  // flagged entries still in entries_
};

}  // namespace engine
