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
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = nonNegative(interval);
    timer->delay = nonNegative(delay);
    timer->repeat = repeat;
    addTimer(std::move(timer), paused);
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
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->callback = [target, selector](float dt) { (target->*selector)(dt); };
    timer->interval = nonNegative(interval);
    timer->delay = nonNegative(delay);
    timer->repeat = repeat;
    addTimer(std::move(timer), paused);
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
    frameUpdate->owner = &entry;  // map nodes keep their address
    frameUpdate->callback = std::move(callback);
    frameUpdate->priority = priority;
    frameUpdate->countsFrom = firstCountingUpdate();
    entry.frameUpdate = frameUpdate;

    // After every update of the same priority: equal priorities run in scheduling order.
    auto position = std::upper_bound(frameUpdates_.begin(), frameUpdates_.end(), priority,
                                     [](int value, const FrameUpdatePtr& other) { return value < other->priority; });
    frameUpdates_.insert(position, std::move(frameUpdate));
}

void Scheduler::addTimer(TimerPtr timer, bool paused) {
    ENGINE_ASSERT_MAIN_THREAD();
    TargetEntry& entry = entryFor(const_cast<void*>(timer->target), paused);
    if (TimerPtr previous = findTimer(timer->target, timer->key, timer->selector)) {
        previous->removed = true;
        entry.timers.erase(std::find(entry.timers.begin(), entry.timers.end(), previous));
        noteRemoval();
    }
    timer->countsFrom = firstCountingUpdate();
    timer->owner = &entry;  // map nodes keep their address
    entry.timers.push_back(timer);
    timers_.push_back(std::move(timer));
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

Scheduler::TimerPtr Scheduler::findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const {
    auto position = entries_.find(target);
    if (position == entries_.end()) return nullptr;
    for (const TimerPtr& timer : position->second.timers) {
        if (selector != nullptr ? timer->selector == selector : (timer->selector == nullptr && timer->key == key)) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::removeTimer(const TimerPtr& timer) {
    if (timer->removed) return;
    timer->removed = true;
    auto position = entries_.find(timer->target);
    if (position != entries_.end()) {
        auto& timers = position->second.timers;
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    }
    noteRemoval();
    dropEntryIfEmpty(timer->target);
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
    if (TimerPtr timer = findTimer(target, key, nullptr)) removeTimer(timer);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (selector == nullptr) return;
    if (TimerPtr timer = findTimer(target, {}, selector)) removeTimer(timer);
}

void Scheduler::unscheduleUpdate(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position == entries_.end() || !position->second.frameUpdate) return;
    removeFrameUpdate(position->second.frameUpdate);
    dropEntryIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position == entries_.end()) return;
    // Taken out first: destroying a callback may run destructors that call back in here.
    TargetEntry entry = std::move(position->second);
    entries_.erase(position);
    for (const TimerPtr& timer : entry.timers) timer->removed = true;
    if (entry.frameUpdate) entry.frameUpdate->removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    ENGINE_ASSERT_MAIN_THREAD();
    for (const TimerPtr& timer : timers_) timer->removed = true;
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

void Scheduler::pauseTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position != entries_.end()) position->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto position = entries_.find(target);
    if (position != entries_.end()) position->second.paused = false;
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
    // update, and removed ones are skipped by their flag.
    const std::vector<FrameUpdatePtr> snapshot = frameUpdates_;
    for (const FrameUpdatePtr& frameUpdate : snapshot) {
        if (frameUpdate->removed || updatesStarted_ < frameUpdate->countsFrom) continue;
        if (frameUpdate->owner->paused) continue;
        frameUpdate->callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers are only appended while updating (removal flags them), so walking by index up to
    // the count at the start skips the ones added during the pass without copying the list.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TimerPtr timer = timers_[i];  // a callback may append and move the list
        runTimer(timer, dt);
    }
}

void Scheduler::runTimer(const TimerPtr& timer, float dt) {
    if (timer->removed || updatesStarted_ < timer->countsFrom) return;
    if (timer->owner->paused) return;

    timer->elapsed += dt;
    timer->sinceLastCall += dt;
    const double due = (timer->timesRun == 0 && timer->delay > 0) ? timer->delay : timer->interval;
    if (timer->elapsed + kTolerance < due) return;

    const auto argument = static_cast<float>(timer->sinceLastCall);
    timer->sinceLastCall = 0;
    timer->elapsed = std::clamp(timer->elapsed - due, 0.0, timer->interval);
    ++timer->timesRun;
    const bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;

    // The timer object outlives the call (the snapshot holds it), but the target may not: after
    // the callback only the timer is touched.
    timer->callback(argument);
    if (last) removeTimer(timer);
}

void Scheduler::compact() {
    removedSinceCompaction_ = 0;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerPtr& t) { return t->removed; }),
                  timers_.end());
    frameUpdates_.erase(std::remove_if(frameUpdates_.begin(), frameUpdates_.end(),
                                       [](const FrameUpdatePtr& u) { return u->removed; }),
                        frameUpdates_.end());
}

}  // namespace engine
