#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Control.h"

namespace engine {
class ControlSwitch;
}

class KivSwitchControlDelegate;

// The on/off switch of the options screen, in the game's own images and framed. The engine
// switch beneath is driven inverted: the game's "on" is the engine switch's off position, whose
// side shows the "ON" image. It is made when the layout has loaded.
class KivSwitchControl : public engine::Node, public engine::NodeLoadedListener {
public:
    static constexpr const char* kMaskImage = "OthersCCB/images/switchMask.png";
    static constexpr const char* kOnImage = "OthersCCB/images/switchON.png";
    static constexpr const char* kOffImage = "OthersCCB/images/switchOFF.png";
    static constexpr const char* kThumbImage = "OthersCCB/images/switchThumb.png";
    static constexpr const char* kFrameImage = "OthersCCB/images/switchFrame.png";

    static KivSwitchControl* create();

    ~KivSwitchControl() override;

    bool isOn() const;
    // "on" or "off" as the game reads the switch, so that a tree dump shows its state; empty
    // before the switch is made.
    std::string getTestText() const override;
    // Without animation, and without telling the delegate.
    void setOn(bool on);
    void setEnabled(bool enabled);

    // Not retained.
    void setDelegate(KivSwitchControlDelegate* delegate) { delegate_ = delegate; }
    KivSwitchControlDelegate* getDelegate() const { return delegate_; }

    engine::ControlSwitch* getSwitch() const { return switch_; }

    // The engine switch's value-changed handler: tells the delegate the new value.
    void onChanged(engine::Ref* sender, engine::Control::EventType event);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::ControlSwitch* switch_ = nullptr;  // retained while known
    KivSwitchControlDelegate* delegate_ = nullptr;
};
