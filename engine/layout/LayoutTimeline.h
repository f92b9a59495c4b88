#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/TimelineTrack.h"

namespace engine {

class Dictionary;
class Node;

// A named timeline of a layout: its length, the timeline chained after it, whether it starts
// by itself, its tracks and its callback keyframes (in time order).
class LayoutTimeline {
public:
    struct Callback {
        float time = 0;
        std::string selector;
        std::string target;  // "root" or "owner"
        std::function<void(Node*)> function;  // empty until resolved
    };

    // Null, with the reason in `error`, when the description is malformed.
    static std::optional<LayoutTimeline> fromDictionary(const Dictionary& description, std::string& error);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    // Empty when nothing is chained.
    const std::string& getNext() const { return next_; }
    bool isAutoplay() const { return autoplay_; }

    std::vector<TimelineTrack>& getTracks() { return tracks_; }
    const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    std::vector<Callback>& getCallbacks() { return callbacks_; }
    const std::vector<Callback>& getCallbacks() const { return callbacks_; }

    // Every track at `time`, in file order.
    void applyAt(float time) const;

private:
    static bool readCallbacks(const Dictionary& description, LayoutTimeline& timeline, std::string& error);

    std::string name_;
    float duration_ = 0;
    std::string next_;
    bool autoplay_ = false;
    std::vector<TimelineTrack> tracks_;
    std::vector<Callback> callbacks_;
};

}  // namespace engine
