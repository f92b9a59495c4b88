#pragma once

#include "Classes/PopupLayer.h"

// The evolution screen's refusals (cost over, a material in a deck): the message popup with a
// second button that leads to the deck screen, where the player can fix the decks. Main thread
// only.
class MonsterEvolutionPopupLayer : public PopupLayer {
public:
    static MonsterEvolutionPopupLayer* create();

    ~MonsterEvolutionPopupLayer() override;

    void onEditButtionPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToDeck();

    engine::ControlButton* getEditButton() const { return editButton_; }

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

private:
    engine::ControlButton* editButton_ = nullptr;  // retained
    bool leaving_ = false;
};
