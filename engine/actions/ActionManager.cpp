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

// --- Slot lists ----------------------------------------------------------------------------------

void ActionManager::SlotList::push_back(const Slot& slot) {
    if (count == 0) {
        first = slot;
    } else {
        rest.push_back(slot);
    }
    ++count;
}

void ActionManager::SlotList::erase(std::size_t i) {
    if (i == 0) {
        if (!rest.empty()) {
            first = rest.front();
            rest.erase(rest.begin());
        }
    } else {
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    --count;
}

void ActionManager::SlotList::eraseRemoved() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if ((*this)[i].removed) continue;
        if (kept != i) (*this)[kept] = (*this)[i];
        ++kept;
    }
    while (count > kept) erase(count - 1);
}

void ActionManager::SlotList::clear() {
    rest.clear();
    count = 0;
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
    std::size_t index = findEntry(keyOf(target));
    if (index == kNoEntry) {
        index = entries_.size();
        TargetEntry& entry = entries_.emplace_back();
        entry.target = target;
        entry.paused = paused;
        target->retain();
        entryByTarget_[keyOf(target)] = index;
    }
    Slot slot;
    slot.action = action;
    // Added before this frame's update: first tick in it; added during it: in the next one.
    slot.firstTickUpdate = updatesStarted_ + 1;
    action->retain();
    action->target_ = target;
    entries_[index].slots.push_back(slot);
    runningActions_[action] = target;
}

// --- Lookup --------------------------------------------------------------------------------------

std::size_t ActionManager::findEntry(const Ref* target) const {
    if (target == nullptr) return kNoEntry;
    auto position = entryByTarget_.find(target);
    return position == entryByTarget_.end() ? kNoEntry : position->second;
}

bool ActionManager::isRunning(const Action* action) const { return runningActions_.count(action) != 0; }

std::size_t ActionManager::liveSlotCount(const SlotList& slots) {
    std::size_t live = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) live += slots[i].removed ? 0 : 1;
    return live;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const std::size_t index = findEntry(keyOf(target));
    if (index == kNoEntry) return nullptr;
    const SlotList& slots = entries_[index].slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].removed && slots[i].action->getTag() == tag) return slots[i].action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const std::size_t index = findEntry(keyOf(target));
    return index == kNoEntry ? 0 : liveSlotCount(entries_[index].slots);
}

// --- Removal -------------------------------------------------------------------------------------

void ActionManager::removeAction(Action* action) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (action == nullptr) return;
    auto running = runningActions_.find(action);
    if (running == runningActions_.end()) return;
    const Ref* target = keyOf(running->second);
    const std::size_t index = findEntry(target);
    if (index == kNoEntry) return;
    removeLiveSlotOf(index, action);
    dropEntryIfEmpty(target);  // looked up again: stop() may have changed the list
}

void ActionManager::removeLiveSlotOf(std::size_t entryIndex, const Action* action) {
    const SlotList& slots = entries_[entryIndex].slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].removed && slots[i].action == action) {
            removeSlot(entryIndex, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::size_t index = findEntry(keyOf(target));
    if (index == kNoEntry) return;
    std::vector<Action*> tagged;
    const SlotList& entrySlots = entries_[index].slots;
    for (std::size_t i = 0; i < entrySlots.size(); ++i) {
        if (!entrySlots[i].removed && entrySlots[i].action->getTag() == tag) tagged.push_back(entrySlots[i].action);
    }
    for (Action* action : tagged) {
        // Found afresh each time: stopping one action may run code that changes the lists.
        const std::size_t current = findEntry(keyOf(target));
        if (current == kNoEntry) break;
        removeLiveSlotOf(current, action);
    }
    dropEntryIfEmpty(keyOf(target));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (target != nullptr) forgetTarget(keyOf(target), false);
}

void ActionManager::removeAllActions() {
    ENGINE_ASSERT_MAIN_THREAD();
    std::vector<const Ref*> targets;
    targets.reserve(entries_.size());
    for (const TargetEntry& entry : entries_) {
        if (!entry.removed) targets.push_back(keyOf(entry.target));
    }
    for (const Ref* target : targets) forgetTarget(target, false);
}

void ActionManager::removeSlot(std::size_t entryIndex, std::size_t slotIndex) {
    TargetEntry& entry = entries_[entryIndex];
    Slot& slot = entry.slots[slotIndex];
    if (slot.removed) return;
    Action* action = slot.action;
    const bool started = slot.started;
    if (updating_) {
        slot.removed = true;
        if (!entry.hasRemovedSlots) {
            entry.hasRemovedSlots = true;
            entriesWithRemovedSlots_.push_back(entryIndex);
        }
    } else {
        entry.slots.erase(slotIndex);
    }
    runningActions_.erase(action);
    // stop() and release() may run game code that calls back in here: the books are done first.
    if (started) {
        action->stop();
    } else {
        action->target_ = nullptr;
    }
    action->release();
}

void ActionManager::dropEntryIfEmpty(const Ref* target) {
    const std::size_t index = findEntry(target);
    if (index != kNoEntry) dropEntryIfEmpty(index);
}

void ActionManager::dropEntryIfEmpty(std::size_t entryIndex) {
    TargetEntry& entry = entries_[entryIndex];
    if (entry.removed || liveSlotCount(entry.slots) > 0) return;
    entry.removed = true;
    Node* target = entry.target;
    entryByTarget_.erase(keyOf(target));
    noteRemovedEntry();
    target->release();  // last: this may destroy the target
}

void ActionManager::forgetTarget(const Ref* target, bool targetIsDying) {
    auto position = entryByTarget_.find(target);
    if (position == entryByTarget_.end()) return;
    TargetEntry& entry = entries_[position->second];
    entryByTarget_.erase(position);
    entry.removed = true;
    Node* node = entry.target;

    std::vector<Slot> slots;
    slots.reserve(entry.slots.size());
    for (std::size_t i = 0; i < entry.slots.size(); ++i) {
        Slot& slot = entry.slots[i];
        if (slot.removed) continue;
        slots.push_back(slot);
        slot.removed = true;
        runningActions_.erase(slot.action);
    }
    // Outside the pass the flagged slots can go at once; inside it they stay until its end.
    if (!updating_) entry.slots.clear();
    noteRemovedEntry();  // may compact: the entry is not touched after this

    for (const Slot& slot : slots) {
        // stop() may touch the target, which is gone when it is being destroyed.
        if (slot.started && !targetIsDying) {
            slot.action->stop();
        } else {
            slot.action->target_ = nullptr;
        }
        slot.action->release();
    }
    if (!targetIsDying) node->release();
}

void ActionManager::noteRemovedEntry() {
    // Removed entries keep their place, flagged, until enough of them pile up: erasing each one
    // at once would make tearing down a large tree quadratic.
    if (++removedEntries_ > entries_.size() / 2 && !updating_) compactEntries();
}

void ActionManager::compactRemovedSlots() {
    for (const std::size_t index : entriesWithRemovedSlots_) {
        TargetEntry& entry = entries_[index];
        entry.hasRemovedSlots = false;
        entry.slots.eraseRemoved();
    }
    entriesWithRemovedSlots_.clear();
}

void ActionManager::compactEntries() {
    removedEntries_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
            entryByTarget_[keyOf(entries_[kept].target)] = kept;
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

// --- Pause ---------------------------------------------------------------------------------------

void ActionManager::pauseTarget(Node* target) {
    const std::size_t index = findEntry(keyOf(target));
    if (index != kNoEntry) entries_[index].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    const std::size_t index = findEntry(keyOf(target));
    if (index != kNoEntry) entries_[index].paused = false;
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
    // skipped by their flags. Nothing is erased during the pass, only appended, so walking by
    // index up to the count at the start skips what was added without copying the list.
    const float frameTime = dt > 0 ? dt : 0.0f;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].removed) stepEntry(i, frameTime);
    }
    updating_ = false;
    compactRemovedSlots();
    if (removedEntries_ > 0) compactEntries();
}

void ActionManager::stepEntry(std::size_t entryIndex, float dt) {
    // An action may append to either list and move it: every access goes through the indices.
    const std::size_t count = entries_[entryIndex].slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TargetEntry& entry = entries_[entryIndex];
        if (entry.removed) return;
        const Slot& slot = entry.slots[i];
        if (entry.paused || slot.removed || updatesStarted_ < slot.firstTickUpdate) continue;
        stepSlot(entryIndex, i, dt);
    }
}

void ActionManager::stepSlot(std::size_t entryIndex, std::size_t slotIndex, float dt) {
    auto slotRemoved = [&] { return entries_[entryIndex].slots[slotIndex].removed; };
    Action* action = entries_[entryIndex].slots[slotIndex].action;
    action->retain();  // it may be stopped and released from inside its own step
    float tickTime = dt;
    if (!entries_[entryIndex].slots[slotIndex].started) {
        entries_[entryIndex].slots[slotIndex].started = true;
        action->startWithTarget(entries_[entryIndex].target);
        tickTime = 0;
    }
    if (!slotRemoved()) action->step(tickTime);
    if (!slotRemoved() && action->isDone()) {
        removeSlot(entryIndex, slotIndex);
        dropEntryIfEmpty(entryIndex);
    }
    action->release();
}

}  // namespace engine
