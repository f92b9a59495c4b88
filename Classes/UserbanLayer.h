#pragma once

#include <functional>
#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class Label;
}

// The ban screen (layout "OpeningCCB/UserbanLayer"): tells a player whose login was refused that
// the account is banned, shows the user id and offers the support form.
class UserbanLayer : public QVLayer {
public:
    static UserbanLayer* create();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    // Shows the stored user id.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Opens the support form.
    void onFAQPushed(engine::Ref* sender, engine::Control::EventType event);
    // Plays "Outro", then moves to the title screen.
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);

private:
    engine::Label* idText_ = nullptr;
};
