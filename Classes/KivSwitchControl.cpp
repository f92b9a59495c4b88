/*
 * Presents an engine switch with its meaning reversed: setOn negates on the way in, isOn on the
 * way out, and the delegate and the state text both go through isOn. Code that touches the inner
 * switch's value directly has to negate it too. Until onNodeLoaded has made the switch, setters do
 * nothing and isOn is false.
 */
#include "Classes/KivSwitchControl.h"

#include "Classes/KivSwitchControlDelegate.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// The engine switch beneath, which shows no state text of its own: read inverted, it would
// contradict its holder's.
class InnerSwitch : public engine::ControlSwitch {
public:
    std::string getTestText() const override { return {}; }
};

}  // namespace

KivSwitchControl* KivSwitchControl::create() { return engine::create<KivSwitchControl>(); }

KivSwitchControl::~KivSwitchControl() {
    if (switch_ == nullptr) return;
    // The registered lambda captures this, so it must go before the control does: the switch lives
    // on if something else retains it.
    switch_->removeTargetWithActionForControlEvents(this, engine::Control::EventType::VALUE_CHANGED);
    switch_->release();
}

bool KivSwitchControl::isOn() const { return switch_ != nullptr && !switch_->isOn(); }

std::string KivSwitchControl::getTestText() const {
    if (switch_ == nullptr) return {};
    return isOn() ? "on" : "off";
}

void KivSwitchControl::setOn(bool on) {
    // setOn(true) puts the engine switch to false, which isOn reads back as true.
    if (switch_ != nullptr) switch_->setOn(!on, false);
}

void KivSwitchControl::setEnabled(bool enabled) {
    if (switch_ != nullptr) switch_->setEnabled(enabled);
}

void KivSwitchControl::onChanged(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onSwitchChanged(this, isOn());
}

void KivSwitchControl::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    if (switch_ != nullptr) return;
    // The engine's "on" part carries the OFF image: the switch is read inverted.
    switch_ = engine::create<InnerSwitch>(engine::Sprite::create(kMaskImage), engine::Sprite::create(kOffImage),
                                          engine::Sprite::create(kOnImage), engine::Sprite::create(kThumbImage),
                                          engine::create<engine::Label>(), engine::create<engine::Label>());
    if (switch_ == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d switch mask %s missing", __PRETTY_FUNCTION__, __LINE__, kMaskImage);
        return;
    }
    // An own reference, so that the destructor can still unregister the handler after the switch
    // has been removed from this node.
    switch_->retain();
    switch_->setName("switch");
    switch_->addTargetWithActionForControlEvents(
        this, [this](engine::Ref* sender, engine::Control::EventType event) { onChanged(sender, event); },
        engine::Control::EventType::VALUE_CHANGED);
    addChild(switch_);
    // Added after the switch to draw over it; without the image the switch stays unframed.
    if (engine::Sprite* frame = engine::Sprite::create(kFrameImage)) addChild(frame);
}
