#pragma once

#include <string>
#include <vector>

#include "Classes/Guild/PopupTimelines.h"
#include "Classes/Guild/TeamMemberCellDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine {
class Array;
class ControlButton;
class Label;
class Layer;
class Sprite;
}  // namespace engine

namespace HomeApi {
class TeamApplyUsers;
class TeamReply;
}  // namespace HomeApi

class MainMenuLayer;
class Player;
class QVPicker;
class TeamTableView;
class TouchSwallowLayer;

// The guild's applications (layout "TeamCCB/TeamApplyListLayer"): the players who asked to join,
// sorted by the picker's choice, each row with accept and refuse buttons that only the leader may
// use. A reply is confirmed in a popup inside the layout and answered in a second one; while a
// request runs touches are off and every button but the sort does nothing. Main thread only.
class TeamApplyListLayer : public QVLayer,
                           public engine::TableViewDataSource,
                           public TeamMemberCellDelegate,
                           public QVPickerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamApplyListLayer";
    static constexpr float kRowWidth = 408;
    static constexpr float kRowHeight = 282;
    static constexpr int kResultZOrder = 5000;
    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr const char* kConfirmOut = "ConfirmOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";

    static TeamApplyListLayer* create();

    TeamApplyListLayer();
    ~TeamApplyListLayer() override;
    TeamApplyListLayer(const TeamApplyListLayer&) = delete;
    TeamApplyListLayer& operator=(const TeamApplyListLayer&) = delete;

    // A stable sort by the choice (0 power, 2 level; odd choices the other way round); any other
    // choice sorts as choice 0. The rows fill from the bottom, so read from the top the list
    // follows the choice's words.
    static void sortApplicants(std::vector<Player*>& applicants, int choice);

    int getTableIndex() const { return tableIndex_; }
    void setTableIndex(int index) { tableIndex_ = index; }
    bool getIsRequestNow() const { return requestNow_; }
    void setIsRequestNow(bool requestNow) { requestNow_ = requestNow; }
    const std::vector<Player*>& getApplicants() const { return applicants_; }
    QVPicker* getPicker() const { return picker_; }

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void onBackPushed();
    void onSortTypePushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    // Touches outside the shown popup do nothing.
    void onOutsideOfPopupPushed() {}
    void updateView();

    void onApplyDenyPushed(TeamMemberCell* cell) override;
    void onApplyAcceptPushed(TeamMemberCell* cell) override;
    void onIconPushed(TeamMemberCell* cell) override;
    void onPickerSelected(int index) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void applyUsersCompleted(int status);
    void replyCompleted(int status);
    void askReply(TeamMemberCell* cell, bool accept);
    void startRequest();
    void playAnimation(const std::string& name);
    void setTableTouch(bool enabled);
    void replaceApplicants(std::vector<Player*> applicants);
    Player* applicantAt(int index) const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamTableView* scrollView_ = nullptr;
    engine::Node* scrollViewNode_ = nullptr;
    engine::Node* mainContent_ = nullptr;
    engine::Sprite* noMemberPopup_ = nullptr;
    engine::ControlButton* sortPicker_ = nullptr;
    engine::Layer* confirmPopup_ = nullptr;
    engine::Layer* resultPopup_ = nullptr;
    engine::Label* confirmLabel_ = nullptr;
    engine::Label* confirmUserName_ = nullptr;
    engine::Label* resultLabel_ = nullptr;
    engine::Label* resultUserName_ = nullptr;
    engine::ControlButton* confirmButton_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;

    HomeApi::TeamApplyUsers* applyUsersRequest_ = nullptr;  // owned
    HomeApi::TeamReply* replyRequest_ = nullptr;            // owned
    engine::Array* sortLabels_ = nullptr;                   // retained
    QVPicker* picker_ = nullptr;                            // owned
    std::vector<Player*> applicants_;                       // retained
    PopupTimelines timelines_;
    int tableIndex_ = -1;
    bool accepting_ = false;
    bool requestNow_ = false;
};
