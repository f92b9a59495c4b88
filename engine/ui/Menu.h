#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class MenuItem;

// A layer of MenuItem children with a swallowing touch listener. A touch is claimed only while
// the menu is enabled and visible in the tree, and only when an enabled, visible item contains
// it; that item is selected. Moving onto another item swaps the selection; ending on the
// selected item unselects and then activates it; a cancelled touch unselects it.
class Menu : public Layer {
public:
    static Menu* create();
    template <class... Items>
        requires(sizeof...(Items) > 0 && (std::is_convertible_v<Items, MenuItem*> && ...))
    static Menu* create(Items... items) {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    // Null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    // The front-most enabled, visible item containing the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isTracking(const Touch* touch) const;
    void setSelectedItem(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
    MenuItem* selectedItem_ = nullptr;  // retained
};

}  // namespace engine
