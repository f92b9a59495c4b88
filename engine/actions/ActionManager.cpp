#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

std::vector<ActionManager*>& liveManagers() {
    static std::vector<ActionManager*> managers;
    return managers;
}

const Ref* keyOf(const Node* target) { return target; }

}  // namespace

ActionManager::ActionManager() {
    liveManagers().push_back(this);
    addRefDestructionHook(&ActionManager::forgetDestroyedRef);
}

ActionManager::~ActionManager() {
    auto& live = liveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    removeAllActions();
}

void ActionManager::forgetDestroyedRef(Ref* object) {
    // Runs for every Ref that dies, so it must stay cheap: no copy of the list, one look-up each.
    auto& live = liveManagers();
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i] != object) live[i]->forgetTarget(object, true);
    }
}

// --- Adding --------------------------------------------------------------------------------------

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (action == nullptr || target == nullptr) {
        log::warn("ActionManager: addAction without an action or a target; ignored");
        return;
    }
    if (isRunning(action)) {
        log::error("ActionManager: the action is already running; ignored");
        return;
    }
    EntryPtr entry = findEntry(target);
    if (!entry) {
        entry = std::make_shared<TargetEntry>();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        entries_.push_back(entry);
        entryByTarget_[keyOf(target)] = entry;
    }
    auto slot = std::make_shared<Slot>();
    slot->action = action;
    // Added before this frame's update: first tick in it; added during it: in the next one.
    slot->firstTickUpdate = updatesStarted_ + 1;
    action->retain();
    action->target_ = target;
    entry->slots.push_back(std::move(slot));
    runningActions_[action] = target;
}

// --- Lookup --------------------------------------------------------------------------------------

ActionManager::EntryPtr ActionManager::findEntry(const Node* target) const {
    if (target == nullptr) return nullptr;
    auto position = entryByTarget_.find(keyOf(target));
    return position == entryByTarget_.end() ? nullptr : position->second;
}

bool ActionManager::isRunning(const Action* action) const { return runningActions_.count(action) != 0; }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    EntryPtr entry = findEntry(target);
    if (!entry) return nullptr;
    for (const SlotPtr& slot : entry->slots) {
        if (slot->action->getTag() == tag) return slot->action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    EntryPtr entry = findEntry(target);
    return entry ? entry->slots.size() : 0;
}

// --- Removal -------------------------------------------------------------------------------------

void ActionManager::removeAction(Action* action) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (action == nullptr) return;
    auto running = runningActions_.find(action);
    if (running == runningActions_.end()) return;
    EntryPtr entry = findEntry(running->second);
    if (!entry) return;
    for (const SlotPtr& slot : entry->slots) {
        if (slot->action == action) {
            removeSlot(*entry, SlotPtr(slot));
            break;
        }
    }
    dropEntryIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    EntryPtr entry = findEntry(target);
    if (!entry) return;
    std::vector<SlotPtr> tagged;
    for (const SlotPtr& slot : entry->slots) {
        if (slot->action->getTag() == tag) tagged.push_back(slot);
    }
    for (const SlotPtr& slot : tagged) removeSlot(*entry, slot);
    dropEntryIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (target != nullptr) forgetTarget(keyOf(target), false);
}

void ActionManager::removeAllActions() {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::vector<EntryPtr> entries = entries_;
    for (const EntryPtr& entry : entries) {
        if (!entry->removed) forgetTarget(keyOf(entry->target), false);
    }
}

void ActionManager::removeSlot(TargetEntry& entry, const SlotPtr& slot) {
    if (slot->removed) return;
    slot->removed = true;
    entry.slots.erase(std::remove(entry.slots.begin(), entry.slots.end(), slot), entry.slots.end());
    runningActions_.erase(slot->action);
    // stop() and release() may run game code that calls back in here: the books are done first.
    if (slot->started) {
        slot->action->stop();
    } else {
        slot->action->target_ = nullptr;
    }
    slot->action->release();
}

void ActionManager::dropEntryIfEmpty(const EntryPtr& entry) {
    if (entry->removed || !entry->slots.empty()) return;
    entry->removed = true;
    entryByTarget_.erase(keyOf(entry->target));
    noteRemovedEntry();
    entry->target->release();  // last: this may destroy the target
}

void ActionManager::forgetTarget(const Ref* target, bool targetIsDying) {
    auto position = entryByTarget_.find(target);
    if (position == entryByTarget_.end()) return;
    EntryPtr entry = position->second;
    entry->removed = true;
    entryByTarget_.erase(position);
    noteRemovedEntry();

    std::vector<SlotPtr> slots = std::move(entry->slots);
    entry->slots.clear();
    for (const SlotPtr& slot : slots) {
        slot->removed = true;
        runningActions_.erase(slot->action);
    }
    for (const SlotPtr& slot : slots) {
        // stop() may touch the target, which is gone when it is being destroyed.
        if (slot->started && !targetIsDying) {
            slot->action->stop();
        } else {
            slot->action->target_ = nullptr;
        }
        slot->action->release();
    }
    if (!targetIsDying) entry->target->release();
}

void ActionManager::noteRemovedEntry() {
    // Removed entries keep their place, flagged, until enough of them pile up: erasing each one
    // at once would make tearing down a large tree quadratic.
    if (++removedEntries_ > entries_.size() / 2 && !updating_) compactEntries();
}

void ActionManager::compactEntries() {
    removedEntries_ = 0;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return e->removed; }),
                   entries_.end());
}

// --- Pause ---------------------------------------------------------------------------------------

void ActionManager::pauseTarget(Node* target) {
    if (EntryPtr entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (EntryPtr entry = findEntry(target)) entry->paused = false;
}

// --- The frame -----------------------------------------------------------------------------------

void ActionManager::update(float dt) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (updating_) {
        log::error("ActionManager: update called from inside an update; ignored");
        return;
    }
    ++updatesStarted_;
    updating_ = true;
    // Actions and targets added during the pass wait for the next frame; removed ones are
    // skipped by their flags. Entries are only appended while updating (removal flags them), so walking by index up to
    // the count at the start skips the targets added during the pass without copying the list.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const EntryPtr entry = entries_[i];  // an action may append and move the list
        if (!entry->removed) stepEntry(entry, dt > 0 ? dt : 0.0f);
    }
    updating_ = false;
    if (removedEntries_ > 0) compactEntries();
}

void ActionManager::stepEntry(const EntryPtr& entry, float dt) {
    // Most targets run one action: step it without copying the list.
    if (entry->slots.size() == 1) {
        const SlotPtr slot = entry->slots.front();
        if (!entry->paused && !slot->removed && updatesStarted_ >= slot->firstTickUpdate) stepSlot(entry, slot, dt);
        return;
    }
    const std::vector<SlotPtr> slots = entry->slots;
    for (const SlotPtr& slot : slots) {
        if (entry->removed) return;
        if (entry->paused || slot->removed || updatesStarted_ < slot->firstTickUpdate) continue;
        stepSlot(entry, slot, dt);
    }
}

void ActionManager::stepSlot(const EntryPtr& entry, const SlotPtr& slot, float dt) {
    Action* action = slot->action;
    action->retain();  // it may be stopped and released from inside its own step
    float tickTime = dt;
    if (!slot->started) {
        slot->started = true;
        action->startWithTarget(entry->target);
        tickTime = 0;
    }
    if (!slot->removed) action->step(tickTime);
    if (!slot->removed && action->isDone()) {
        removeSlot(*entry, slot);
        dropEntryIfEmpty(entry);
    }
    action->release();
}

}  // namespace engine
