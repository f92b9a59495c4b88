/*
 * Adds the deck button to the base popup by handling its member and its selector here and passing
 * all other names to PopupLayer. A push goes through onEditButtionPushed to transitionToDeck,
 * which caches the decks before changing screen.
 */
#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

MonsterEvolutionPopupLayer* MonsterEvolutionPopupLayer::create() { return engine::create<MonsterEvolutionPopupLayer>(); }

MonsterEvolutionPopupLayer::~MonsterEvolutionPopupLayer() {
    if (editButton_ != nullptr) editButton_->release();
}

void MonsterEvolutionPopupLayer::onEditButtionPushed(engine::Ref*, engine::Control::EventType) {
    // Ignores pushes while the popup animates and after the first accepted one. leaving_ is never
    // reset, so the decks are cached and the transition started only once.
    if (animating || leaving_) return;
    leaving_ = true;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    transitionToDeck();
}

// Entering the deck area from here takes the copy of the decks against which the deck screen
// decides whether to save, as the units menu's deck entry does.
void MonsterEvolutionPopupLayer::transitionToDeck() {
    DataManager::sharedDataManager()->getPlayer()->cacheDecks();
    kiv::transitionTo(LayoutNames::MonsterDeckLayer);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEvolutionPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onEditButtionPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onEditButtionPushed(sender, event); };
    }
    return PopupLayer::onResolveControlSelector(target, name);
}

bool MonsterEvolutionPopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && memberName == "editButton") {
        auto* button = dynamic_cast<engine::ControlButton*>(node);
        // A node of another type is refused before the button already held is touched.
        if (button == nullptr) return false;
        // Retained before the old one is released, so assigning the same button twice cannot drop
        // its last reference.
        button->retain();
        if (editButton_ != nullptr) editButton_->release();
        editButton_ = button;
        return true;
    }
    return PopupLayer::onAssignMember(target, memberName, node);
}
