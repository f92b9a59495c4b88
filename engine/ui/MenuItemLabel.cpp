/*
 * Wraps a label as the item's child and keeps the item's content size equal to the label's, since
 * Menu's hit test uses the item's bounding box.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
    return engine::create<MenuItemLabel>(label, callback);
}

MenuItemLabel* MenuItemLabel::create(Label* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* item = create(label);
    if (item != nullptr) item->setCallback(target, selector);
    return item;
}

bool MenuItemLabel::init(Label* label, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Label* label) {
    // Without this return the current label would be removed, possibly destroyed, and then used
    // again below.
    if (label == label_) return;
    if (label_ != nullptr) removeChild(label_, true);
    label_ = label;
    if (label_ != nullptr) {
        // A zero anchor at the origin makes the label cover exactly the item's own box.
        label_->setAnchorPoint(Vec2::ZERO);
        label_->setPosition(0, 0);
        addChild(label_);
    }
    fitToLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    if (label_ == nullptr) return;
    label_->setString(text);
    // New text can change the label's size, so the item is fitted again.
    fitToLabel();
}

std::string MenuItemLabel::getString() const { return label_ != nullptr ? label_->getString() : std::string(); }

void MenuItemLabel::fitToLabel() { setContentSize(label_ != nullptr ? label_->getContentSize() : Size::ZERO); }

}  // namespace engine
