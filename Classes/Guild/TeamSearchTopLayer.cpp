/*
 * Runs a menu screen whose buttons each lead to another guild screen. The constructor registers
 * the layout's member names, the layout reader then fills the fields and resolves the button
 * handlers by name, and onNodeLoaded finishes the setup once the fields are in place. A press goes
 * through leaveFor, which starts the outro with a transition method as its callback, so the scene
 * changes from that callback and not from the press itself.
 */
#include "Classes/Guild/TeamSearchTopLayer.h"

#include "Classes/DataManager.h"
#include "Classes/Guild/GuildScreenFrame.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

TeamSearchTopLayer* TeamSearchTopLayer::create() { return engine::create<TeamSearchTopLayer>(); }

// Registration happens in the constructor because the names must be known before the reader starts
// assigning nodes. titleHeader is a field inherited from the base class.
TeamSearchTopLayer::TeamSearchTopLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("recommendButton", recommendButton_)
        .add("searchButton", searchButton_)
        .add("scoutButton", scoutButton_)
        .add("createButton", createButton_);
}

std::string TeamSearchTopLayer::getPageTitle() { return kPageTitle; }

// Names meant for another target are refused before the binder sees them.
bool TeamSearchTopLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamSearchTopLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this layer has no handler for the target.
    if (target != this) return {};
    // The names on the left must match the layout's selector names exactly.
    return kiv::controlHandler<TeamSearchTopLayer>(
        this, name,
        {{"onTeamSearchPushed", &TeamSearchTopLayer::onTeamSearchPushed},
         {"onRecommendTeamPushed", &TeamSearchTopLayer::onRecommendTeamPushed},
         {"onTeamMemberSearchPushed", &TeamSearchTopLayer::onTeamMemberSearchPushed},
         {"onTeamCreatePushed", &TeamSearchTopLayer::onTeamCreatePushed}});
}

void TeamSearchTopLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The check comes first, since the frame setup below already uses mainMenu_ and titleHeader.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    GuildScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamSearchTopLayer::onBackPushed));
    // With a member count of 1 the three buttons below go grey and recommendButton_ stays usable;
    // with 2 or more, nothing is disabled here.
    if (DataManager::sharedDataManager()->getPlayer()->team->getMemberCount() != 1) return;
    for (engine::ControlButton* button : {searchButton_, scoutButton_, createButton_}) {
        if (button != nullptr) button->setEnabled(false);
    }
}

// The step must be a method of this layer, because the outro calls it on this object.
void TeamSearchTopLayer::leaveFor(engine::SEL_CallFunc step) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, step);
}

void TeamSearchTopLayer::onTeamSearchPushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(TeamSearchTopLayer::transitionToTeamSearch));
}

void TeamSearchTopLayer::onRecommendTeamPushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(TeamSearchTopLayer::transitionToTeamRecommend));
}

// Despite its name, this opens the scout profile and not a member search.
void TeamSearchTopLayer::onTeamMemberSearchPushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(TeamSearchTopLayer::transitionToTeamScoutProfile));
}

void TeamSearchTopLayer::onTeamCreatePushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(TeamSearchTopLayer::transitionToTeamCreate));
}

// Going back skips leaveFor, so this method plays no confirm sound.
void TeamSearchTopLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(TeamSearchTopLayer::backToMenu)); }

void TeamSearchTopLayer::transitionToTeamSearch() { kiv::transitionTo(LayoutNames::TeamSearchLayer); }
void TeamSearchTopLayer::transitionToTeamRecommend() { kiv::transitionTo(LayoutNames::TeamRecommendLayer); }
void TeamSearchTopLayer::transitionToTeamScoutProfile() { kiv::transitionTo(LayoutNames::TeamScoutProfileLayer); }
void TeamSearchTopLayer::transitionToTeamCreate() { kiv::transitionTo(LayoutNames::TeamCreateLayer); }
void TeamSearchTopLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamMenuLayer); }
