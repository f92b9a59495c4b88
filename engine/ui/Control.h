#pragma once

#include <functional>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

// Base of the touch controls: an enable/highlight/select state, handlers registered per event
// kind, and a swallowing touch listener at scene-graph priority that forwards to the virtual
// touch handlers (which claim nothing here). Unlike other layers, a control is placed by its
// anchor point.
class Control : public Layer {
public:
    enum class EventType : unsigned {
        TOUCH_DOWN = 1,
        DRAG_INSIDE = 2,
        DRAG_OUTSIDE = 4,
        DRAG_ENTER = 8,
        DRAG_EXIT = 16,
        TOUCH_UP_INSIDE = 32,
        TOUCH_UP_OUTSIDE = 64,
        TOUCH_CANCEL = 128,
        VALUE_CHANGED = 256,
    };
    enum class State { NORMAL = 1, HIGHLIGHTED = 2, DISABLED = 4, SELECTED = 8 };
    // Called with the control that sent the event and the single event kind being sent.
    using Handler = std::function<void(Ref* sender, EventType event)>;

    static Control* create();

    Control();
    bool init() override;

    // `events` may combine several kinds; the target only identifies the handler for removal.
    void addTargetWithActionForControlEvents(void* target, Handler handler, EventType events);
    // Removes the given kinds from every handler of the target.
    void removeTargetWithActionForControlEvents(void* target, EventType events);
    // Calls the handlers of each kind in `events`, kind by kind in ascending bit order.
    virtual void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // DISABLED, else HIGHLIGHTED, else SELECTED, else NORMAL.
    State getState() const;

    // Whether the touch lies inside the bounding box, in the parent's space.
    virtual bool isTouchInside(const Touch* touch) const;
    // Enabled, touch-enabled and visible with every ancestor: the condition for claiming.
    bool canClaimTouches() const;

    // Called whenever the state changes; subclasses bring their look up to date.
    virtual void needsLayout() {}

private:
    struct Registration {
        unsigned long long id = 0;
        void* target = nullptr;
        Handler handler;
        unsigned events = 0;
    };

    void callHandlersFor(EventType event);

    std::vector<Registration> registrations_;
    unsigned long long nextRegistrationId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr Control::EventType operator&(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

}  // namespace engine
