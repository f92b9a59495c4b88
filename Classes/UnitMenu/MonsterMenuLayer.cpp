/*
 * Turns the buttons of the units menu into scene changes. A button's name in the layout is
 * resolved to its handler, the handler starts the outro with one of the transitionTo methods as
 * callback, and that method names the next layout. The guide button and the bottom menu are
 * connected in onNodeLoaded, once their nodes are bound. The bottom menu gets this layer as its
 * outro doer, and the back key borrows its home entry.
 */
#include "Classes/UnitMenu/MonsterMenuLayer.h"

#include "Classes/DataManager.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ユニット";
const engine::Size kLabelShadowOffset(2.8f, -2.8f);
const engine::Color4B kLabelShadowColor(0, 0, 0, 81);

}  // namespace

MonsterMenuLayer* MonsterMenuLayer::create() { return engine::create<MonsterMenuLayer>(); }

MonsterMenuLayer::MonsterMenuLayer() {
    // The binder ties each layout name to a pointer, so a node renamed in the layout must be
    // renamed here as well.
    members_.add("mainMenu", mainMenu_)
        .add("deckLabel", deckLabel_)
        .add("powerUpLabel", powerUpLabel_)
        .add("evolutionLabel", evolutionLabel_)
        .add("disposalLabel", disposalLabel_)
        .add("boxLabel", boxLabel_)
        .add("titleHeader", titleHeader)
        .add("buttonNode", buttonNode_);
}

std::string MonsterMenuLayer::getPageTitle() { return kPageTitle; }

void MonsterMenuLayer::leaveWith(engine::SEL_CallFunc move) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The move is handed over as a callback instead of being called here, so the change of scene
    // waits for the outro.
    outroWithCallback(this, move);
}

void MonsterMenuLayer::onDeckEditPushed(engine::Ref*, engine::Control::EventType) {
    // The copy is taken before the screen is left, while the decks are still as the player last
    // had them; taken after edits, it would hide them from the comparison.
    DataManager::sharedDataManager()->getPlayer()->cacheDecks();
    leaveWith(callfunc_selector(MonsterMenuLayer::transitionToDeck));
}

void MonsterMenuLayer::onPowerUpPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(MonsterMenuLayer::transitionToPowerup));
}

void MonsterMenuLayer::onEvolutionPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(MonsterMenuLayer::transitionToEvolve));
}

void MonsterMenuLayer::onDisposalMenuPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(MonsterMenuLayer::transitionToDisposal));
}

void MonsterMenuLayer::onBoxMenuPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(callfunc_selector(MonsterMenuLayer::transitionToBox));
}

// Goes straight to the outro without leaveWith, so this class plays no yes sound for the guide.
void MonsterMenuLayer::onGuidePushed() { outroWithCallback(this, callfunc_selector(MonsterMenuLayer::transitionToGuide)); }

// These methods take no arguments because callfunc_selector needs that form; they run as outro
// callbacks.
void MonsterMenuLayer::transitionToDeck() { kiv::transitionTo(LayoutNames::MonsterDeckLayer); }
void MonsterMenuLayer::transitionToPowerup() { kiv::transitionTo(LayoutNames::MonsterPowerUpBaseLayer); }
void MonsterMenuLayer::transitionToEvolve() { kiv::transitionTo(LayoutNames::MonsterEvolutionSelectLayer); }
void MonsterMenuLayer::transitionToBox() { kiv::transitionTo(LayoutNames::MonsterBoxLayer); }
void MonsterMenuLayer::transitionToDisposal() { kiv::transitionTo(LayoutNames::MonsterDisposalLayer); }
void MonsterMenuLayer::transitionToGuide() {
    // Passes this menu's own layout name along with the help category.
    FaqMenuLayer::transition(LayoutNames::MonsterMenuLayer, kUnitHelpCategory);
}

void MonsterMenuLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        // mainMenu_ is read when the key is pressed, not when the listener is registered. Without
        // a bottom menu the key press does nothing.
        if (mainMenu_ != nullptr) mainMenu_->mainMenuTransition(mainMenu_->getMenuItem(MainMenuLayer::Home));
    });
}

bool MonsterMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Names meant for another target are refused before the binder sees them.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (MonsterMenuLayer::*)(engine::Ref*, engine::Control::EventType);
    // The names must equal the strings in the layout exactly. A new button needs a row here, or
    // its name resolves to an empty function.
    const std::pair<const char*, Handler> handlers[] = {
        {"onDeckEditPushed", &MonsterMenuLayer::onDeckEditPushed},
        {"onPowerUpPushed", &MonsterMenuLayer::onPowerUpPushed},
        {"onEvolutionPushed", &MonsterMenuLayer::onEvolutionPushed},
        {"onDisposalMenuPushed", &MonsterMenuLayer::onDisposalMenuPushed},
        {"onBoxMenuPushed", &MonsterMenuLayer::onBoxMenuPushed},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (name == handlerName) {
            // The lambda keeps its own copy of the member pointer, since the table is gone once
            // this method returns.
            return [this, handler](engine::Ref* sender, engine::Control::EventType event) { (this->*handler)(sender, event); };
        }
    }
    return {};
}

void MonsterMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) {
        titleHeader->callbackTarget = this;
        // The header's callback carries no sender or event, unlike the button handlers, so
        // onGuidePushed takes none.
        titleHeader->callbackSelector = callfunc_selector(MonsterMenuLayer::onGuidePushed);
    }
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Monster);
        // Leaving through the bottom menu can then use this layer's outro too.
        mainMenu_->setOutroDoer(this);
    }
    for (engine::Label* label : {deckLabel_, powerUpLabel_, evolutionLabel_, disposalLabel_, boxLabel_}) {
        // Labels the layout did not bind are still null here and are skipped.
        if (label != nullptr) kiv::setShadow(label, kLabelShadowOffset, kLabelShadowColor);
    }
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
}
