/*
 * Connects the overlay to its layout and passes presses of its button on. While the layout is
 * read, okButton_ is stored and the name onOKPushed is turned into a callback; onNodeLoaded then
 * checks the button and starts the touch listener. After that a press runs onOKPushed, which hands
 * sender and event on to completion_.
 */
#include "Classes/UnitMenu/MonsterExplainLayer.h"

#include "Classes/LayoutMemberCheck.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayerTouchListener.h"

MonsterExplainLayer* MonsterExplainLayer::create() { return engine::create<MonsterExplainLayer>(); }

void MonsterExplainLayer::onOKPushed(engine::Ref* sender, engine::Control::EventType event) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Calling an empty std::function throws, so an overlay without a completion has to be tested
    // for here.
    if (completion_) completion_(sender, event);
}

bool MonsterExplainLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

bool MonsterExplainLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target != this || memberName != "okButton") return false;
    // A node of another type leaves okButton_ null and reports the name as not assigned.
    return (okButton_ = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterExplainLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOKPushed") return {};
    // The callback holds a bare this, so it must not be called after the layer is gone.
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOKPushed(sender, event); };
}

void MonsterExplainLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, okButton_, "okButton");
    engine::addLayerTouchListener(this);
}
