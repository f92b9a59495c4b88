/*
 * Turns the description of one timeline into a LayoutTimeline, or into nothing plus a reason when
 * a part is malformed. The name, duration and flags are read first, then the tracks, then the
 * callbacks, and the first failure ends the parse. Tracks keep file order, while callbacks are
 * sorted by time and leave here with their functions still empty.
 */
#include "engine/layout/LayoutTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/layout/PropertyValues.h"

namespace engine {
namespace {

bool isTargetName(const std::string& target) { return target == "root" || target == "owner"; }

}  // namespace

std::optional<LayoutTimeline> LayoutTimeline::fromDictionary(const Dictionary& description, std::string& error) {
    LayoutTimeline timeline;
    timeline.name_ = description.stringValue("name");
    // An explicit null is accepted and means the same as leaving next out; autoplay has no such
    // allowance and must be a boolean when present.
    const bool nextIsValid = !description.has("next") || description.get("next") == nullptr ||
                             description.getString("next") != nullptr;
    const bool autoplayIsValid = !description.has("autoplay") || description.getBool("autoplay") != nullptr;
    // toFloat has to come before the range tests, which read the duration it stores. The isfinite
    // test is needed besides the sign test, because NaN < 0 is false and would pass.
    if (timeline.name_.empty() || !PropertyValues::toFloat(description.get("duration"), timeline.duration_) ||
        !std::isfinite(timeline.duration_) || timeline.duration_ < 0 || !nextIsValid || !autoplayIsValid) {
        error = "a timeline needs a name, a duration of 0 or more, a next name or null, and autoplay as a boolean";
        return std::nullopt;
    }
    timeline.next_ = description.stringValue("next");
    timeline.autoplay_ = description.boolValue("autoplay");

    if (description.has("tracks")) {
        const Array* tracks = description.getArray("tracks");
        if (tracks == nullptr) {
            error = "the tracks of timeline '" + timeline.name_ + "' are not an array";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < tracks->count(); ++i) {
            const Dictionary* track = tracks->getDictionary(i);
            std::optional<TimelineTrack> parsed;
            // The null test runs first, so a track that is no object is never dereferenced. In
            // that case the message is written here; otherwise TimelineTrack has given its own.
            if (track == nullptr || !(parsed = TimelineTrack::fromDictionary(*track, error))) {
                if (track == nullptr) error = "a track of timeline '" + timeline.name_ + "' is not an object";
                return std::nullopt;
            }
            timeline.tracks_.push_back(std::move(*parsed));
        }
    }
    if (!readCallbacks(description, timeline, error)) return std::nullopt;
    return timeline;
}

bool LayoutTimeline::readCallbacks(const Dictionary& description, LayoutTimeline& timeline, std::string& error) {
    if (!description.has("callbacks")) return true;
    const Array* callbacks = description.getArray("callbacks");
    if (callbacks == nullptr) {
        error = "the callbacks of timeline '" + timeline.name_ + "' are not an array";
        return false;
    }
    for (std::size_t i = 0; i < callbacks->count(); ++i) {
        const Dictionary* entry = callbacks->getDictionary(i);
        Callback callback;
        if (entry != nullptr) {
            callback.selector = entry->stringValue("selector");
            callback.target = entry->stringValue("target");
        }
        // An entry that is no object is caught by the first test, before entry->get is reached.
        if (entry == nullptr || !PropertyValues::toFloat(entry->get("t"), callback.time) ||
            !std::isfinite(callback.time) || callback.time < 0 || callback.selector.empty() ||
            !isTargetName(callback.target)) {
            error = "a callback of timeline '" + timeline.name_ + "' needs t, a selector and a target (root or owner)";
            return false;
        }
        timeline.callbacks_.push_back(std::move(callback));
    }
    // Stable, so callbacks at the same time keep file order: times 0.5, 0, 0.5 become 0, then the
    // two at 0.5 as written. The comparison needs the NaN times already refused above, since they
    // would break its ordering.
    std::stable_sort(timeline.callbacks_.begin(), timeline.callbacks_.end(),
                     [](const Callback& a, const Callback& b) { return a.time < b.time; });
    return true;
}

// Passes the time on unclamped and does not run callbacks.
void LayoutTimeline::applyAt(float time) const {
    for (const TimelineTrack& track : tracks_) track.applyAt(time);
}

}  // namespace engine
