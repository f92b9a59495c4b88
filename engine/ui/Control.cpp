/*
 * Keeps a control's state flags and its table of event handlers, and delivers events to them. init
 * turns touch on and attaches the touch listener; the state setters end in needsLayout so that
 * subclasses can redraw. A registration holds a mask of event bits, and
 * sendActionsForControlEvents splits what it is given into single bits for callHandlersFor.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/LayerTouchListener.h"

namespace engine {
namespace {

// Upper bound of the loop in sendActionsForControlEvents. An event kind with a higher bit is not
// sent unless this moves with it.
constexpr unsigned kLastEventBit = static_cast<unsigned>(Control::EventType::VALUE_CHANGED);

}  // namespace

Control* Control::create() { return engine::create<Control>(); }

Control::Control() { setIgnoreAnchorPointForPosition(false); }

bool Control::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    addLayerTouchListener(this);
    return true;
}

void Control::addTargetWithActionForControlEvents(void* target, Handler handler, EventType events) {
    if (!handler || static_cast<unsigned>(events) == 0) return;
    registrations_.push_back({nextRegistrationId_++, target, std::move(handler), static_cast<unsigned>(events)});
}

void Control::removeTargetWithActionForControlEvents(void* target, EventType events) {
    const unsigned removed = static_cast<unsigned>(events);
    for (Registration& registration : registrations_) {
        if (registration.target == target) registration.events &= ~removed;
    }
    // A registration for 1 | 128 that loses 128 keeps mask 1 and stays; it goes once no bit is
    // left.
    std::erase_if(registrations_, [](const Registration& r) { return r.events == 0; });
}

void Control::sendActionsForControlEvents(EventType events) {
    // A handler may release the last reference to this control (by removing it from its parent).
    retain();
    for (unsigned bit = 1; bit <= kLastEventBit; bit <<= 1) {
        if ((static_cast<unsigned>(events) & bit) != 0) callHandlersFor(static_cast<EventType>(bit));
    }
    release();
}

void Control::callHandlersFor(EventType event) {
    // Ids are collected first because a handler may add or remove registrations, which would
    // invalidate iterators into the vector. Handlers added during the call are not in this list,
    // so they wait for the next event.
    std::vector<unsigned long long> due;
    for (const Registration& registration : registrations_) {
        if ((registration.events & static_cast<unsigned>(event)) != 0) due.push_back(registration.id);
    }
    // Handlers removed by an earlier handler of the same event are skipped.
    for (unsigned long long id : due) {
        auto it = std::find_if(registrations_.begin(), registrations_.end(),
                               [id](const Registration& r) { return r.id == id; });
        if (it == registrations_.end() || (it->events & static_cast<unsigned>(event)) == 0) continue;
        Handler handler = it->handler;  // the registration may go away inside the call
        handler(this, event);
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

Control::State Control::getState() const {
    if (!enabled_) return State::DISABLED;
    if (highlighted_) return State::HIGHLIGHTED;
    if (selected_) return State::SELECTED;
    return State::NORMAL;
}

bool Control::isTouchInside(const Touch* touch) const {
    // The bounding box is in the parent's space, so the touch is converted to it; without a parent
    // its plain location is used.
    const Vec2 point = getParent() != nullptr ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    return getBoundingBox().containsPoint(point);
}

bool Control::canClaimTouches() const { return enabled_ && isTouchEnabled() && isVisibleInTree(); }

}  // namespace engine
