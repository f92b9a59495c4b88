#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

// An entry of a Menu: selected while a touch rests on it, activated when the touch ends there.
// Activation calls the callback with the item as sender, only while the item is enabled. A
// target given with a member function is not retained. Placed by its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);

    MenuItem();
    bool init() override;
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback);
    void setCallback(Ref* target, SEL_MenuHandler selector);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The bounding box, in the menu's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
