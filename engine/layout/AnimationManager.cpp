/*
 * Plays layout timelines one at a time on a clock scheduled with the root node. start applies the
 * values of time 0 and schedules tick; each tick advances the time, applies the values, fires the
 * callbacks that are due and, at the end, lets complete chain to the next timeline and tell the
 * delegate. User code runs in the middle of this, so generation_ shows whether it replaced or
 * stopped the timeline. A global map from root to manager lets the root's destruction clear the
 * pointer to it.
 */
#include "engine/layout/AnimationManager.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/core/Node.h"
#include "engine/layout/AnimationManagerDelegate.h"

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-6;
const char* const kClockKey = "engine.layout.timeline";

// Which manager belongs to which root, so a manager that outlives its root forgets it.
std::unordered_map<const Ref*, AnimationManager*>& managersByRoot() {
    static std::unordered_map<const Ref*, AnimationManager*> managers;
    return managers;
}

}  // namespace

AnimationManager* AnimationManager::create() { return engine::create<AnimationManager>(); }

AnimationManager::~AnimationManager() {
    // Removes the clock, whose lambda holds a bare this, and the map entry, so that neither
    // outlives the manager.
    setRootNode(nullptr);
    for (Node* node : retainedNodes_) node->release();
}

void AnimationManager::setRootNode(Node* root) {
    if (root_ != nullptr) {
        root_->unschedule(kClockKey);
        managersByRoot().erase(root_);
    }
    root_ = root;
    running_ = -1;
    ++generation_;
    if (root_ != nullptr) {
        addRefDestructionHook(&AnimationManager::forgetDestroyedRoot);
        managersByRoot()[root_] = this;
    }
}

// The object serves only as a map key here, and objects that are no manager's root are ignored.
// The clock is not unscheduled, as that would call into a node being destroyed.
void AnimationManager::forgetDestroyedRoot(Ref* object) {
    const auto entry = managersByRoot().find(object);
    if (entry == managersByRoot().end()) return;
    AnimationManager* manager = entry->second;
    managersByRoot().erase(entry);
    manager->root_ = nullptr;
    manager->running_ = -1;
    ++manager->generation_;
}

void AnimationManager::addTimeline(LayoutTimeline timeline) {
    for (TimelineTrack& track : timeline.getTracks()) {
        Node* node = track.getNode();
        // The root owns this manager, so retaining it would form a cycle that keeps both alive.
        if (node == nullptr || node == root_) continue;
        if (std::find(retainedNodes_.begin(), retainedNodes_.end(), node) != retainedNodes_.end()) continue;
        node->retain();
        retainedNodes_.push_back(node);
    }
    timelines_.push_back(std::move(timeline));
}

bool AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    const int index = indexOf(name);
    if (index < 0) {
        log::warn("layout: no timeline named '%s'", name.c_str());
        return false;
    }
    if (root_ == nullptr) {
        log::warn("layout: timeline '%s' has no root node to run on", name.c_str());
        return false;
    }
    start(index);
    return true;
}

std::string AnimationManager::getRunningSequenceName() const {
    // running_ alone is not enough: cleanup of the root drops the clock without resetting it.
    if (running_ < 0 || root_ == nullptr || !root_->isScheduled(kClockKey)) return {};
    return timelines_[static_cast<std::size_t>(running_)].getName();
}

bool AnimationManager::hasSequence(const std::string& name) const { return indexOf(name) >= 0; }

float AnimationManager::getSequenceDuration(const std::string& name) const {
    const int index = indexOf(name);
    return index < 0 ? -1.0f : timelines_[static_cast<std::size_t>(index)].getDuration();
}

std::string AnimationManager::getAutoplaySequenceName() const {
    for (const LayoutTimeline& timeline : timelines_) {
        if (timeline.isAutoplay()) return timeline.getName();
    }
    return {};
}

int AnimationManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < timelines_.size(); ++i) {
        if (timelines_[i].getName() == name) return static_cast<int>(i);
    }
    return -1;
}

// The index must be valid and the root set. Callbacks at time 0 do not fire here but in the first
// tick.
void AnimationManager::start(int index) {
    running_ = index;
    elapsed_ = 0;
    nextCallback_ = 0;
    ++generation_;
    timelines_[static_cast<std::size_t>(index)].applyAt(0);
    // Scheduling the same key again replaces the clock of a timeline that was running.
    root_->schedule([this](float dt) { tick(dt); }, kClockKey);
}

void AnimationManager::tick(float dt) {
    if (running_ < 0 || root_ == nullptr) return;
    retain();  // a callback or the delegate may release the root, and with it this manager
    const LayoutTimeline& timeline = timelines_[static_cast<std::size_t>(running_)];
    elapsed_ += dt;
    const bool finished = elapsed_ + kTimeTolerance >= timeline.getDuration();
    // The last frame usually overshoots; with a duration of 1.0 and 1.02 elapsed, the values of
    // 1.0 are applied.
    timeline.applyAt(static_cast<float>(std::min<double>(elapsed_, timeline.getDuration())));
    // After a false result running_ may name another timeline, or none, so complete must not run.
    if (fireCallbacksUpTo(elapsed_) && finished) complete();
    // This may destroy the manager, so no member can be touched after it.
    release();
}

// Relies on callbacks sorted by time, as it stops at the first that is not yet due. With times
// 0.1, 0.2 and 0.5, a tick reaching 0.3 fires the first two.
bool AnimationManager::fireCallbacksUpTo(double time) {
    const std::uint64_t generation = generation_;
    const auto& callbacks = timelines_[static_cast<std::size_t>(running_)].getCallbacks();
    while (nextCallback_ < callbacks.size() && callbacks[nextCallback_].time <= time + kTimeTolerance) {
        // The index advances before the call, so that a callback which starts a timeline leaves it
        // at the 0 set by start.
        const auto& callback = callbacks[nextCallback_++];
        if (callback.function) callback.function(root_);
        if (generation_ != generation || root_ == nullptr) return false;
    }
    return true;
}

void AnimationManager::complete() {
    const LayoutTimeline& timeline = timelines_[static_cast<std::size_t>(running_)];
    const std::string name = timeline.getName();
    timeline.applyAt(timeline.getDuration());
    running_ = -1;
    ++generation_;
    // Must precede start, which schedules under the same key; the other way round the next
    // timeline would lose its clock.
    root_->unschedule(kClockKey);
    const int next = timeline.getNext().empty() ? -1 : indexOf(timeline.getNext());
    if (next >= 0) {
        start(next);
    } else if (!timeline.getNext().empty()) {
        log::warn("layout: timeline '%s' chains to unknown timeline '%s'", name.c_str(), timeline.getNext().c_str());
    }
    // Told last, with the chained timeline already running, so a timeline the delegate starts
    // replaces that one.
    if (delegate_ != nullptr) delegate_->completedAnimationSequenceNamed(name);
}

}  // namespace engine
