#pragma once

#include <functional>
#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Event;
class Touch;
}  // namespace engine

// A small explanation overlay of the unit screens with one OK button. While it is shown it takes
// every touch, so nothing beneath it reacts; OK runs the completion callback when one is set.
// Main thread only.
class MonsterExplainLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterExplainLayer";

    using Completion = std::function<void(engine::Ref* sender, engine::Control::EventType event)>;

    static MonsterExplainLayer* create();

    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    void onOKPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    Completion completion_;
    engine::ControlButton* okButton_ = nullptr;  // member from the layout
};
