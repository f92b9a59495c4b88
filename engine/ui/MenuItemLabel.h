#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

class Label;

// A menu item showing a label; its size is the label's.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, const Callback& callback = nullptr);
    static MenuItemLabel* create(Label* label, Ref* target, SEL_MenuHandler selector);

    bool init(Label* label, const Callback& callback);

    // The label becomes the item's only label child.
    void setLabel(Label* label);
    Label* getLabel() const { return label_; }
    void setString(const std::string& text);
    std::string getString() const;

private:
    void fitToLabel();

    Label* label_ = nullptr;  // a child
};

}  // namespace engine
