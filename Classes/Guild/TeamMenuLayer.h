#pragma once

#include <functional>
#include <string>

#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

class MainMenuLayer;
class TeamInfoCellNode;

// The guild's menu page (layout "TeamCCB/TeamMenuLayer"), opened from the guild home: the
// player's guild in an info cell, whose leader's icon held opens the leader's profile, and five
// entries, of which the leader's three (members, recruit conditions, scouting) are on for the
// leader only, moving to another guild for a member or a leader left alone, and the invitation
// page for everyone. Each entry plays the outro and moves to its screen; back returns to the
// guild home. Main thread only.
class TeamMenuLayer : public QVLayer, public TeamInfoCellNodeDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamMenuLayer";
    static constexpr const char* kPageTitle = "ギルド詳細";

    static TeamMenuLayer* create();

    TeamMenuLayer();

    std::string getPageTitle() override;

    void onMemberPushed(engine::Ref* sender);
    void onRecruitPushed(engine::Ref* sender);
    void onScoutPushed(engine::Ref* sender);
    void onMovePushed(engine::Ref* sender);
    void onInviteFriendsPushed(engine::Ref* sender);
    // The header's back button and the back key; the header plays the cancel sound itself.
    void onBackPushed();
    void onTeamInfoIconPushed(TeamInfoCellNode* cell) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Which entries the player's place in the guild allows.
    void enableEntries();
    // The yes sound, the outro, then the step.
    void leaveWith(engine::SEL_CallFunc step);
    void transitionToTeamKick();
    void transitionToTeamEdit();
    void transitionToTeamScout();
    void transitionToTeamSearch();
    void transitionToRecruit();
    void backToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamInfoCellNode* teamInfo_ = nullptr;
    engine::MenuItem* memberButton_ = nullptr;
    engine::MenuItem* recruitButton_ = nullptr;
    engine::MenuItem* scoutButton_ = nullptr;
    engine::MenuItem* moveButton_ = nullptr;
    engine::MenuItem* inviteFriendsButton_ = nullptr;
};
