#pragma once

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// A small description popup of a tutorial step: a title and a text. OK only sounds; the popup
// stays. Its content is its layout's. Main thread only.
class TutorialMiniDescriptionLayer : public QVLayer {
public:
    static TutorialMiniDescriptionLayer* create();
    TutorialMiniDescriptionLayer();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onOKPushed(engine::Ref* sender, engine::Control::EventType event);

    engine::Label* getDescriptionLabel() const { return descriptionLabel; }

private:
    kiv::LayoutMemberBinder members;
    engine::Node* backGround = nullptr;
    engine::LayerColor* overlay = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
};
