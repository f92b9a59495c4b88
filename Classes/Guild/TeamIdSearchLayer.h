#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamSearch;
}

class MainMenuLayer;
class Team;
class TeamInfoCellNode;

// The guild search by id (layout "TeamCCB/TeamIdSearchLayer", "ギルド検索"), reached from the guild
// search and returning there: the typed id is read as a decimal number, and the guild found is
// shown in an info cell, from which its detail popup, the join or apply popup and the leader's
// profile open. While the search runs every input waits. Main thread only.
class TeamIdSearchLayer : public QVLayer,
                          public engine::EditBoxDelegate,
                          public TeamInfoCellNodeDelegate,
                          public TeamApplyPopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamIdSearchLayer";
    static constexpr const char* kPageTitle = "ギルド検索";
    static constexpr const char* kOutroWithInputBox = "OutroWithInputBox";
    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr int kNoSuchGuild = -3;
    static constexpr float kEditBoxWidth = 360;
    static constexpr float kEditBoxHeight = 64;
    static constexpr float kEditBoxFontSize = 28;
    static constexpr float kEditBoxDrop = 8;
    static constexpr int kMaxIdLength = 18;

    static TeamIdSearchLayer* create();

    TeamIdSearchLayer();
    ~TeamIdSearchLayer() override;
    TeamIdSearchLayer(const TeamIdSearchLayer&) = delete;
    TeamIdSearchLayer& operator=(const TeamIdSearchLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;

    bool getIsRequestNow() const { return isRequestNow_; }
    void setIsRequestNow(bool value) { isRequestNow_ = value; }
    // Null until a search has found a guild.
    Team* getTeam() const { return team_.get(); }
    engine::EditBox* getEditBox() const { return editBox_; }

    void onSearchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    void onTeamInfoDetailPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoRequestPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoIconPushed(TeamInfoCellNode* cell) override;

    void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) override;
    void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer* popup) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void searchCompleted(int status);
    void endRequest();
    void placeEditBox();
    void backToMenu();
    void transitionToTeamHome();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* editBoxNode_ = nullptr;
    TeamInfoCellNode* teamInfoNode_ = nullptr;
    engine::Label* teamIdLabel_ = nullptr;

    engine::EditBox* editBox_ = nullptr;  // owned by the node tree
    HomeApi::TeamSearch* searchRequest_ = nullptr;  // owned
    std::unique_ptr<Team> team_;
    bool isRequestNow_ = false;
};
