/*
 * Keeps an item's callback and its enabled and selected flags, which a Menu drives through
 * selected, unselected and activate. Both callback forms are stored in the same field, so the last
 * one set wins.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Create.h"

namespace engine {

MenuItem* MenuItem::create() { return engine::create<MenuItem>(); }

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = create();
    if (item != nullptr) item->setCallback(callback);
    return item;
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    MenuItem* item = create();
    if (item != nullptr) item->setCallback(target, selector);
    return item;
}

MenuItem::MenuItem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool MenuItem::init() { return Node::init(); }

bool MenuItem::initWithCallback(const Callback& callback) {
    callback_ = callback;
    return Node::init();
}

void MenuItem::setCallback(const Callback& callback) { callback_ = callback; }

void MenuItem::setCallback(Ref* target, SEL_MenuHandler selector) {
    // If either half is missing the callback is cleared, and activate then does nothing.
    if (target == nullptr || selector == nullptr) {
        callback_ = nullptr;
        return;
    }
    callback_ = [target, selector](Ref* sender) { (target->*selector)(sender); };
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (and its menu) from the tree.
    retain();
    // Running a copy lets the callback call setCallback on this item without destroying the
    // function that is executing.
    Callback callback = callback_;
    callback(this);
    release();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
