/*
 * Moves a playhead through one section of a SamFile and reports what it passes. update adds the
 * frame time, fireDueEvents reports the events reached, and endPass reports the end and, for a
 * loop, begins the next pass. The listener may call playSection, stop or pause from inside a
 * report, so the code compares playbackGeneration_ and starts_ before and after reporting and
 * gives way when they changed.
 */
#include "engine/sam/SamNode.h"

#include <cmath>
#include <limits>

#include "engine/base/Create.h"
#include "engine/sam/SamListener.h"

namespace engine {

namespace {

// Every "elapsed >= due" test allows this much, so that sums of frame times reach round times.
constexpr double kDueTolerance = 1e-6;

}  // namespace

SamNode* SamNode::create(const std::string& fullPath, int id, SamListener* listener) {
    return engine::create<SamNode>(fullPath, id, listener);
}

bool SamNode::init(const std::string& fullPath, int id, SamListener* listener) {
    if (!Node::init()) return false;
    id_ = id;
    listener_ = listener;
    file_ = SamFile::load(fullPath);
    if (file_ == nullptr) file_ = std::make_shared<const SamFile>();  // a failure is logged: an empty node
    setContentSize(file_->getSize());
    scheduleUpdate();
    return true;
}

// Reports nothing itself: an event at time 0 is reported by the next update.
bool SamNode::playSection(const std::string& name, bool loop) {
    const SamFile::Section* section = file_->findSection(name);
    if (section == nullptr) return false;
    section_ = section;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    ++playbackGeneration_;
    ++starts_;
    beginPass(0);
    return true;
}

void SamNode::stop() {
    section_ = nullptr;
    playing_ = false;
    paused_ = false;
    nextPassPending_ = false;
    elapsed_ = 0;
    nextEvent_ = 0;
    ++playbackGeneration_;
    ++starts_;
}

void SamNode::pause() {
    // Node::onEnter and onExit reach this override too; the flag sends their calls to the node's
    // timers and leaves paused_ alone.
    if (nodeLevelPause_) {
        Node::pause();
        return;
    }
    if (!playing_ || paused_) return;
    paused_ = true;
    ++playbackGeneration_;
}

void SamNode::resume() {
    if (nodeLevelPause_) {
        Node::resume();
        return;
    }
    // Needs no new generation, since the pause before it already made one.
    paused_ = false;
}

void SamNode::onEnter() {
    nodeLevelPause_ = true;
    Node::onEnter();
    nodeLevelPause_ = false;
}

void SamNode::onExit() {
    nodeLevelPause_ = true;
    Node::onExit();
    nodeLevelPause_ = false;
}

const std::string& SamNode::getCurrentSectionName() const {
    static const std::string kNone;
    return section_ != nullptr ? section_->name : kNone;
}

int SamNode::getCurrentFrame() const {
    if (section_ == nullptr) return 0;
    // During event reports elapsed_ may lie beyond the duration. At 30 fps, 0.5 s gives
    // floor(15.00003), frame 15.
    const double withinSection = std::min(elapsed_, section_->duration);
    const double frame = std::floor((withinSection + kDueTolerance) * file_->getFps());
    if (frame >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(frame);
}

bool SamNode::replaceSprite(const std::string& imageName, const std::string& newFile) {
    if (!file_->hasImage(imageName)) return false;
    replacements_[imageName] = newFile;
    return true;
}

std::string SamNode::getReplacement(const std::string& imageName) const {
    const auto found = replacements_.find(imageName);
    return found != replacements_.end() ? found->second : std::string();
}

void SamNode::update(float dt) {
    if (!isPlaying()) return;
    // A report may remove this node from its parent, which may hold the last reference.
    retain();
    // Runs before dt is added, so the fresh pass counts this frame.
    if (nextPassPending_) beginPass(0);
    elapsed_ += dt;
    // Events go first, so one placed exactly at the duration precedes the end report. After a
    // false result section_ may be null, hence the order of the two tests.
    if (fireDueEvents() && isDue(section_->duration)) endPass();
    release();
}

void SamNode::beginPass(double carriedTime) {
    nextPassPending_ = false;
    elapsed_ = carriedTime;
    nextEvent_ = 0;
}

bool SamNode::fireDueEvents() {
    const unsigned long long generation = playbackGeneration_;
    const SamFile::Section& section = *section_;
    while (nextEvent_ < section.events.size() && isDue(section.events[nextEvent_].time)) {
        const int eventId = section.events[nextEvent_].id;
        // Advances before the report, so an event is not repeated if the listener pauses and later
        // resumes.
        ++nextEvent_;
        if (listener_ != nullptr) listener_->onTimeEvent(id_, section.name, eventId);
        if (playbackGeneration_ != generation) return false;
    }
    return true;
}

void SamNode::endPass() {
    const unsigned long long generation = playbackGeneration_;
    const unsigned long long starts = starts_;
    const SamFile::Section& section = *section_;
    // With a duration of 1.0 and 1.2 elapsed, 0.2 carries over. The tolerance can make the
    // difference slightly negative, hence the max.
    const double carriedTime = std::max(0.0, elapsed_ - section.duration);
    elapsed_ = section.duration;
    // Cleared before the report, so that a playSection call from the listener is not undone.
    if (!loop_) playing_ = false;  // holds its last frame
    if (listener_ != nullptr) listener_->onSectionEnd(id_, section.name);
    if (!loop_) return;
    if (playbackGeneration_ != generation) {
        // Only paused (and perhaps resumed): the section goes on with a fresh pass later.
        if (starts_ == starts) nextPassPending_ = true;
        return;
    }
    beginPass(carriedTime);
    // Does not test for another end: however long the frame, one update ends at most one pass.
    fireDueEvents();
}

bool SamNode::isDue(double time) const {
    return elapsed_ + kDueTolerance >= time;
}

}  // namespace engine
