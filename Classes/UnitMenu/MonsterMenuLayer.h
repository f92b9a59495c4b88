#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
}

class MainMenuLayer;

// The units menu behind the bottom menu's units entry: five buttons lead to the deck screen, the
// power-up base picker, the evolution select screen, the box list and the sale screen; the
// header's guide button opens the help pages on units. Entering the deck area takes the copy of
// the decks against which the deck screen decides whether to save. Main thread only.
class MonsterMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterMenuLayer";
    static constexpr int kUnitHelpCategory = 2;

    static MonsterMenuLayer* create();

    MonsterMenuLayer();

    std::string getPageTitle() override;
    void onDeckEditPushed(engine::Ref* sender, engine::Control::EventType event);
    void onPowerUpPushed(engine::Ref* sender, engine::Control::EventType event);
    void onEvolutionPushed(engine::Ref* sender, engine::Control::EventType event);
    void onDisposalMenuPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBoxMenuPushed(engine::Ref* sender, engine::Control::EventType event);
    void onGuidePushed();
    // The back key goes home, as the bottom menu's home entry does.
    void registerBackKeyListener() override;

    void transitionToDeck();
    void transitionToPowerup();
    void transitionToEvolve();
    void transitionToBox();
    void transitionToDisposal();
    void transitionToGuide();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The yes sound, the outro, then the move.
    void leaveWith(engine::SEL_CallFunc move);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* deckLabel_ = nullptr;
    engine::Label* powerUpLabel_ = nullptr;
    engine::Label* evolutionLabel_ = nullptr;
    engine::Label* disposalLabel_ = nullptr;
    engine::Label* boxLabel_ = nullptr;
    engine::Node* buttonNode_ = nullptr;
};
