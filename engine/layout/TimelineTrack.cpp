/*
 * Turns a layout's description of one animated property into sorted keys, then sets that property
 * on a node for a given time. Parsing is all or nothing: one bad key rejects the track. The node
 * is bound separately through setNode, and until then applyAt does nothing. Visibility takes the
 * last key reached, while the other properties are blended between neighbouring keys.
 */
#include "engine/layout/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Node.h"
#include "engine/layout/PropertyValues.h"

namespace engine {
namespace {

constexpr float kTimeTolerance = 1e-6f;

std::optional<TimelineTrack::Property> propertyNamed(const std::string& name) {
    if (name == "visible") return TimelineTrack::Property::VISIBLE;
    if (name == "position") return TimelineTrack::Property::POSITION;
    if (name == "scale") return TimelineTrack::Property::SCALE;
    if (name == "opacity") return TimelineTrack::Property::OPACITY;
    return std::nullopt;
}

// Fills only x and y; the caller reads the time. Opacity has one number, so its y stays 0.
bool readKeyValue(TimelineTrack::Property property, const Ref* value, TimelineTrack::Key& key) {
    Vec2 pair;
    switch (property) {
        case TimelineTrack::Property::VISIBLE: {
            bool visible = false;
            if (!PropertyValues::toBool(value, visible)) return false;
            key.x = visible ? 1.0f : 0.0f;
            return true;
        }
        case TimelineTrack::Property::POSITION:
            if (!PropertyValues::toVec2(value, pair)) return false;
            break;
        case TimelineTrack::Property::SCALE:
            if (!PropertyValues::toScale(value, pair)) return false;
            break;
        case TimelineTrack::Property::OPACITY:
            if (!PropertyValues::toFloat(value, pair.x)) return false;
            break;
    }
    key.x = pair.x;
    key.y = pair.y;
    return true;
}

}  // namespace

std::optional<TimelineTrack> TimelineTrack::fromDictionary(const Dictionary& description, std::string& error) {
    TimelineTrack track;
    const auto property = propertyNamed(description.stringValue("property"));
    const Array* keys = description.getArray("keys");
    track.nodeId_ = description.stringValue("node");
    // Refusing an empty key list here is what lets sampleLinear use front() and back() unchecked.
    if (track.nodeId_.empty() || !property || keys == nullptr || keys->count() == 0) {
        error = "a track needs a node id, a property (visible, position, scale, opacity) and keys";
        return std::nullopt;
    }
    track.property_ = *property;
    for (std::size_t i = 0; i < keys->count(); ++i) {
        const Array* entry = keys->getArray(i);
        Key key;
        // The checks run left to right, so the entry is known to be a pair before its elements are
        // read. Infinite, NaN and negative times are refused; NaN would also break the ordering
        // the sort needs.
        if (entry == nullptr || entry->count() != 2 || !PropertyValues::toFloat(entry->at(0), key.time) ||
            !std::isfinite(key.time) || key.time < 0 || !readKeyValue(track.property_, entry->at(1), key)) {
            error = "a track key is not [time, value] with a value for '" + description.stringValue("property") + "'";
            return std::nullopt;
        }
        track.keys_.push_back(key);
    }
    // Keys may be listed in any order. Stability keeps keys with equal times in listed order, so
    // for visibility the later one wins.
    std::stable_sort(track.keys_.begin(), track.keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return track;
}

void TimelineTrack::applyAt(float time) const {
    if (node_ == nullptr) return;
    if (property_ == Property::VISIBLE) {
        const Key* reached = nullptr;
        for (const Key& key : keys_) {
            // The tolerance absorbs rounding in the clock: a key at 0.5 already counts as reached
            // at 0.4999995.
            if (key.time > time + kTimeTolerance) break;
            reached = &key;
        }
        if (reached != nullptr) node_->setVisible(reached->x != 0);
        return;
    }
    const Key value = sampleLinear(time);
    switch (property_) {
        case Property::POSITION:
            node_->setPosition(value.x, value.y);
            break;
        case Property::SCALE:
            node_->setScale(value.x, value.y);
            break;
        case Property::OPACITY:
            // Clamped before the narrowing cast, which could not hold values outside 0 to 255;
            // 127.5 rounds to 128.
            node_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
            break;
        case Property::VISIBLE:
            break;
    }
}

TimelineTrack::Key TimelineTrack::sampleLinear(float time) const {
    if (time <= keys_.front().time) return keys_.front();
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& from = keys_[i - 1];
        const Key& to = keys_[i];
        // The first key not before time ends the segment, so a time exactly on a key yields that
        // key's value.
        if (time > to.time) continue;
        const float span = to.time - from.time;
        // With keys at 1 s and 3 s holding 10 and 30, time 2 gives progress 0.5 and the value 20.
        const float progress = span > 0 ? (time - from.time) / span : 1.0f;
        return Key{time, from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress};
    }
    return keys_.back();
}

}  // namespace engine
