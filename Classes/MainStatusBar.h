#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"

// The top status bar. What the screens set on it: whether its shop button (layout member
// "shopButton", a menu item or a control button) takes taps. Main thread only.
class MainStatusBar : public engine::Layer, public engine::MemberAssigner {
public:
    static MainStatusBar* create();

    void setEnabled(bool enabled);
    bool isEnabled() const { return !disabled_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

private:
    void applyToShopButton();

    engine::Node* shopButton_ = nullptr;  // member from the layout
    bool disabled_ = false;
};
