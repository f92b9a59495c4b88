#pragma once

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// A large description popup of a tutorial step: a title, a picture and an OK button that plays
// the popup's outro. Its content is its layout's. Main thread only.
class TutorialDescriptionLayer : public QVLayer {
public:
    static TutorialDescriptionLayer* create();
    TutorialDescriptionLayer();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onOKPushed(engine::Ref* sender, engine::Control::EventType event);

    engine::ControlButton* getOkButton() const { return okButton; }

private:
    kiv::LayoutMemberBinder members;
    engine::Node* backGround = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* descriptionImage = nullptr;
    engine::Scale9Sprite* popupBaseImage = nullptr;
    engine::ControlButton* okButton = nullptr;
    engine::Node* titleImageNode = nullptr;
};
