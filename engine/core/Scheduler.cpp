#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"

namespace engine {
namespace {

// Allowed slack on every "elapsed >= due" test, so that thirty frames of 1/60 s reach 0.5 s.
constexpr double kTolerance = 1e-6;

std::vector<Scheduler*>& liveSchedulers() {
    static std::vector<Scheduler*> schedulers;
    return schedulers;
}

double nonNegative(float value) { return value > 0 ? value : 0.0; }

}  // namespace

Scheduler::Scheduler() {
    liveSchedulers().push_back(this);
    addRefDestructionHook(&Scheduler::forgetDestroyedRef);
}

Scheduler::~Scheduler() {
    auto& live = liveSchedulers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Scheduler::forgetDestroyedRef(Ref* object) {
    // Runs for every Ref that dies, so it must stay cheap: no copy of the list, one look-up each.
    auto& live = liveSchedulers();
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i] != object) live[i]->unscheduleAllForTarget(object);
    }
}

// --- Scheduling ----------------------------------------------------------------------------------

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) {
        log::warn("Scheduler: timer '%s' has no callback; not scheduled", key.c_str());
        return;
    }
    TimerState state;
    state.timer = std::make_unique<Timer>();
    state.timer->target = target;
    state.timer->key = key;
    state.timer->callback = std::move(callback);
    state.interval = nonNegative(interval);
    state.delay = nonNegative(delay);
    state.repeat = repeat;
    addTimer(std::move(state), paused);
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (selector == nullptr || target == nullptr) {
        log::warn("Scheduler: member timer without a target or function; not scheduled");
        return;
    }
    TimerState state;
    state.timer = std::make_unique<Timer>();
    state.timer->target = target;
    state.timer->selector = selector;
    state.interval = nonNegative(interval);
    state.delay = nonNegative(delay);
    state.repeat = repeat;
    addTimer(std::move(state), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!callback) {
        log::warn("Scheduler: per-frame update has no callback; not scheduled");
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (entry.frameUpdate) removeFrameUpdate(entry.frameUpdate);

    auto frameUpdate = std::make_shared<FrameUpdate>();
    frameUpdate->target = target;
    frameUpdate->callback = std::move(callback);
    frameUpdate->priority = priority;
    frameUpdate->countsFrom = firstCountingUpdate();
    frameUpdate->paused = entry.paused;
    entry.frameUpdate = frameUpdate;

    // After every update of the same priority: equal priorities run in scheduling order.
    auto position = std::upper_bound(frameUpdates_.begin(), frameUpdates_.end(), priority,
                                     [](int value, const FrameUpdatePtr& other) { return value < other->priority; });
    frameUpdates_.insert(position, std::move(frameUpdate));
}

void Scheduler::addTimer(TimerState state, bool paused) {
    ENGINE_ASSERT_MAIN_THREAD();
    Timer* timer = state.timer.get();
    TargetEntry& entry = entryFor(const_cast<void*>(timer->target), paused);
    Timer* previous = findTimer(timer->target, timer->key, timer->selector);
    if (previous != nullptr) {
        timers_[previous->index].removed = true;
        entry.timers.erase(std::find(entry.timers.begin(), entry.timers.end(), previous));
    }
    state.countsFrom = firstCountingUpdate();
    state.paused = entry.paused;
    timer->index = timers_.size();
    entry.timers.push_back(timer);
    timers_.push_back(std::move(state));
    // Last: a compaction destroys the replaced callback, whose destructor may call back in here.
    if (previous != nullptr) noteRemoval();
}

std::uint64_t Scheduler::firstCountingUpdate() const {
    // A timer never runs in the frame in which it was scheduled. Inside an update, or before the
    // update of a frame that has begun, the coming update is that frame's: count from the one
    // after. After the frame's update (or between frames) the coming update is the next frame's.
    return (updating_ || frameBegun_) ? updatesStarted_ + (updating_ ? 1 : 2) : updatesStarted_ + 1;
}

Scheduler::TargetEntry& Scheduler::entryFor(void* target, bool paused) {
    auto [position, inserted] = entries_.try_emplace(target);
    if (inserted) position->second.paused = paused;
    return position->second;
}

// --- Lookup and removal --------------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const {
    auto position = entries_.find(target);
    if (position == entries_.end()) return nullptr;
    for (Timer* timer : position->second.timers) {
        if (selector != nullptr ? timer->selector == selector : (timer->selector == nullptr && timer->key == key)) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::removeTimer(Timer* timer) {
    TimerState& state = timers_[timer->index];
    if (state.removed) return;
    state.removed = true;
    const void* target = timer->target;
    auto position = entries_.find(target);
    if (position != entries_.end()) {
        auto& timers = position->second.timers;
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    }
    dropEntryIfEmpty(target);
    noteRemoval();  // may destroy the timer
}

void Scheduler::removeFrameUpdate(const FrameUpdatePtr& frameUpdate) {
    frameUpdate->removed = true;
    auto position = entries_.find(frameUpdate->target);
    if (position != entries_.end() && position->second.frameUpdate == frameUpdate) {
        position->second.frameUpdate = nullptr;
    }
    noteRemoval();
}

void Scheduler::noteRemoval() {
    // Removed entries keep their place, flagged, until enough of them pile up: erasing each one
    // at once would make tearing down a large tree quadratic.
    ++removedSinceCompaction_;
    if (!updating_ && removedSinceCompaction_ > (timers_.size() + frameUpdates_.size()) / 2) compact();
}

void Scheduler::dropEntryIfEmpty(const void* target) {
    auto position = entries_.find(target);
    if (position != entries_.end() && position->second.timers.empty() && !position->second.frameUpdate) {
        entries_.erase(position);
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (Timer* timer = findTimer(target, key, nullptr)) removeTimer(timer);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (selector == nullptr) return;
    if (Timer* timer = findTimer(target, {}, selector)) removeTimer(timer);
}

void Scheduler::unscheduleUpdate(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position == entries_.end() || !position->second.frameUpdate) return;
    const FrameUpdatePtr frameUpdate = position->second.frameUpdate;
    removeFrameUpdate(frameUpdate);
    dropEntryIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position == entries_.end()) return;
    // Taken out first: destroying a callback may run destructors that call back in here.
    TargetEntry entry = std::move(position->second);
    entries_.erase(position);
    for (Timer* timer : entry.timers) timers_[timer->index].removed = true;
    if (entry.frameUpdate) entry.frameUpdate->removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    ENGINE_ASSERT_MAIN_THREAD();
    for (TimerState& state : timers_) state.removed = true;
    for (const FrameUpdatePtr& frameUpdate : frameUpdates_) frameUpdate->removed = true;
    auto entries = std::move(entries_);
    entries_.clear();
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector != nullptr && findTimer(target, {}, selector) != nullptr;
}

// --- Pause ---------------------------------------------------------------------------------------

void Scheduler::setPaused(TargetEntry& entry, bool paused) {
    entry.paused = paused;
    for (Timer* timer : entry.timers) timers_[timer->index].paused = paused;
    if (entry.frameUpdate) entry.frameUpdate->paused = paused;
}

void Scheduler::pauseTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position != entries_.end()) setPaused(position->second, true);
}

void Scheduler::resumeTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position != entries_.end()) setPaused(position->second, false);
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto position = entries_.find(target);
    return position != entries_.end() && position->second.paused;
}

// --- The frame -----------------------------------------------------------------------------------

void Scheduler::beginFrame() { frameBegun_ = true; }

void Scheduler::update(float dt) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (updating_) {
        log::error("Scheduler: update called from inside an update; ignored");
        return;
    }
    const float frameTime = dt > 0 ? dt : 0.0f;
    frameBegun_ = false;
    ++updatesStarted_;
    updating_ = true;
    runFrameUpdates(frameTime);
    runTimers(frameTime);
    updating_ = false;
    if (removedSinceCompaction_ > 0) compact();
}

void Scheduler::runFrameUpdates(float dt) {
    // A snapshot: callbacks may schedule and unschedule; entries added now wait for the next
    // update, and removed ones are skipped by their flag. Nothing is destroyed while updating,
    // so plain pointers are enough.
    frameUpdateSnapshot_.clear();
    for (const FrameUpdatePtr& frameUpdate : frameUpdates_) frameUpdateSnapshot_.push_back(frameUpdate.get());
    for (std::size_t i = 0; i < frameUpdateSnapshot_.size(); ++i) {
        FrameUpdate* frameUpdate = frameUpdateSnapshot_[i];
        if (frameUpdate->removed || updatesStarted_ < frameUpdate->countsFrom || frameUpdate->paused) continue;
        frameUpdate->callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers are only appended while updating (removal flags them), so walking by index up to
    // the count at the start skips the ones added during the pass without copying the list.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) runTimer(i, dt);
}

void Scheduler::runTimer(std::size_t index, float dt) {
    TimerState& state = timers_[index];  // valid until the call: a callback may append and move the list
    if (state.removed || state.paused || updatesStarted_ < state.countsFrom) return;

    state.elapsed += dt;
    state.sinceLastCall += dt;
    const double due = state.due();
    if (state.elapsed + kTolerance < due) return;

    const auto argument = static_cast<float>(state.sinceLastCall);
    state.sinceLastCall = 0;
    state.elapsed = std::clamp(state.elapsed - due, 0.0, state.interval);
    ++state.timesRun;
    const bool last = state.repeat != kRepeatForever && state.timesRun > state.repeat;

    // The timer outlives the call (nothing is destroyed while updating), but the target may
    // not: after the call only the timer is touched.
    Timer* timer = state.timer.get();
    if (timer->selector != nullptr) {
        (static_cast<Ref*>(const_cast<void*>(timer->target))->*timer->selector)(argument);
    } else {
        timer->callback(argument);
    }
    if (last) removeTimer(timer);
}

void Scheduler::compact() {
    removedSinceCompaction_ = 0;
    // The dead are destroyed last, once the lists are whole again: their callbacks' destructors
    // may call back in here.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed) {
            deadTimers.push_back(std::move(timers_[i].timer));
            continue;
        }
        if (kept != i) timers_[kept] = std::move(timers_[i]);
        timers_[kept].timer->index = kept;
        ++kept;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(kept), timers_.end());

    std::vector<FrameUpdatePtr> deadUpdates;
    for (FrameUpdatePtr& frameUpdate : frameUpdates_) {
        if (frameUpdate->removed) deadUpdates.push_back(std::move(frameUpdate));
    }
    frameUpdates_.erase(std::remove(frameUpdates_.begin(), frameUpdates_.end(), nullptr), frameUpdates_.end());
}

}  // namespace engine
