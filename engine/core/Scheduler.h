#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

constexpr unsigned kRepeatForever = 0xfffffffe;
using SchedulerCallback = std::function<void(float)>;

// Per-frame updates and interval timers, run in step 4 of every frame.
//
// Targets are identified by address and never retained: a Ref target is forgotten by ~Ref, a
// plain object calls unscheduleAllForTarget(this) in its destructor. Timers are keyed by a
// string or by a member function; scheduling a key that is already scheduled on the target
// replaces that timer whole. A timer never fires in the frame in which it was scheduled: its
// time counts from the next update. It fires at most once per update, and the time it overran
// its due moment carries over, at most one interval. Paused targets neither fire nor count time.
// Main thread only.
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // Runs repeat + 1 times (kRepeatForever: no end); the first call after delay when delay > 0,
    // otherwise after one interval; interval 0 = every frame. The paused flag is used only when
    // the target has no entry yet; later schedules follow the target's state.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    // Forever, no delay.
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused, const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // Repeat 0; a new target is not paused.
    void scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key);
    // One per target, called every frame with the frame's dt; lower priorities run first, equal
    // ones in scheduling order.
    void scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Marks the start of a frame (the Director's step 1). What is scheduled from then until this
    // frame's update belongs to this frame, so its time counts from the next frame's update;
    // what is scheduled after the update (or between frames) counts from the coming update.
    void beginFrame();

    // Per-frame updates by priority, then interval timers in scheduling order.
    void update(float dt);

private:
    // A timer is split in two: what every update reads (TimerState, kept by value in scheduling
    // order so a frame walks one contiguous list) and what only a call or a look-up needs
    // (Timer, on the heap so its callback stays put while it runs).
    // What a call reads comes first and fits the first cache line.
    struct alignas(64) Timer {
        SEL_SCHEDULE selector = nullptr;  // when set, called on the target instead of callback
        SchedulerCallback callback;
        const void* target = nullptr;
        std::string key;
        std::size_t index = 0;  // of its state in timers_
    };
    struct TimerState {
        std::unique_ptr<Timer> timer;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;        // towards the next due moment
        double sinceLastCall = 0;  // the callback's argument
        std::uint64_t countsFrom = 0;
        unsigned repeat = 0;
        unsigned timesRun = 0;
        bool paused = false;  // the target's flag, copied so an update needs no look-up
        bool removed = false;

        // Time from the last call (or the start) to the next one: the delay before the first.
        double due() const { return (timesRun == 0 && delay > 0) ? delay : interval; }
    };
    struct FrameUpdate {
        const void* target = nullptr;
        SchedulerCallback callback;
        int priority = 0;
        std::uint64_t countsFrom = 0;
        bool paused = false;  // the target's flag
        bool removed = false;
    };
    using FrameUpdatePtr = std::shared_ptr<FrameUpdate>;
    struct TargetEntry {
        bool paused = false;
        std::vector<Timer*> timers;
        FrameUpdatePtr frameUpdate;
    };

    static void forgetDestroyedRef(Ref* object);

    void addTimer(TimerState state, bool paused);
    Timer* findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const;
    void removeTimer(Timer* timer);
    void removeFrameUpdate(const FrameUpdatePtr& frameUpdate);
    TargetEntry& entryFor(void* target, bool paused);
    void setPaused(TargetEntry& entry, bool paused);
    void dropEntryIfEmpty(const void* target);
    // The first update whose time a timer scheduled now may count.
    std::uint64_t firstCountingUpdate() const;

    void runFrameUpdates(float dt);
    void runTimers(float dt);
    void runTimer(std::size_t index, float dt);
    void noteRemoval();
    void compact();

    std::unordered_map<const void*, TargetEntry> entries_;
    std::vector<FrameUpdatePtr> frameUpdates_;  // sorted by priority, then scheduling order
    std::vector<FrameUpdate*> frameUpdateSnapshot_;  // reused by every update
    std::vector<TimerState> timers_;                 // in scheduling order
    std::uint64_t updatesStarted_ = 0;
    bool updating_ = false;
    bool frameBegun_ = false;  // between beginFrame() and that frame's update
    std::size_t removedSinceCompaction_ = 0;  // flagged entries still in the lists
};

}  // namespace engine
