#pragma once

#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Mission.h"
#include "Classes/MissionCompletePopupDelegate.h"
#include "Classes/Mission/MissionCellNodeDelegate.h"
#include "Classes/Mission/MissionTableViewDelegate.h"
#include "Classes/OpenAllConfirmPopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine {
class Array;
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

namespace HomeApi {
class DungeonFind;
class MissionList;
class MissionOpenAllPresents;
class MissionRewardReceive;
}  // namespace HomeApi

class MainMenuLayer;
class MissionCellNode;
class MissionCompletePopup;
class MissionTableView;
class OpenAllConfirmPopupLayer;
class OpenAllResultPopupLayer;
class QVPicker;

// The mission list (layout "MissionCCB/MissionSelectLayer"): the player's missions filtered by
// kind and by whether they are done, receivable ones first at the top. A row's button receives
// its reward or leads towards its goal; up to twenty rewards are received at once. The shown list
// holds copies of the player's missions, so an answer that replaces them leaves it whole until it
// is rebuilt. Every move away marks all missions read. Main thread only.
class MissionSelectLayer : public QVLayer,
                           public MissionTableViewDelegate,
                           public engine::TableViewDataSource,
                           public QVPickerDelegate,
                           public MissionCellNodeDelegate,
                           public MissionCompletePopupDelegate,
                           public OpenAllConfirmPopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Mission/MissionSelectLayer";
    static constexpr float kCellWidth = 580;
    static constexpr float kCellHeight = 140;
    static constexpr std::size_t kMostAtOnce = 20;
    static constexpr int kAllKinds = Mission::kMissionTypeAll;
    static constexpr int kPickerTextCount = 9;

    static MissionSelectLayer* create();

    MissionSelectLayer();
    ~MissionSelectLayer() override;

    void reloadMissionsByType(int kind, bool resetScroll);
    void loadPulldownPicker();
    void showOpenAllButton(bool shown);
    void updateAchievedMissionLabel();
    void requestMissionReward();
    void popupReceived();
    void popupReceivedError(int status);
    void requestDungeons();
    void challengeBattle();
    void onChallengeButtonPushed(const Mission& mission);
    void onButtonTouched(unsigned index) override;
    void onPickerSelected(int index) override;
    void onCompletePopupButtonPushed() override;
    void openAllConfirmLayerOkButtonPushed() override;
    void showOpenAllResultPopup();
    void popupStamina();
    void popupMaxStamina();
    void popupImmature();
    void transitionToHomeLayer();
    void transitionToDungeon();
    void transitionToDungeonEntryLayer();
    void setTouchEnabled(bool enabled) override;
    std::string getPageTitle() override;

    void onPulldownPushed(engine::Ref* sender, engine::Control::EventType event);
    void onMissionSwitchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOpenAllPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    // The ids a receive-all sends now: the first twenty receivable missions in list order, the
    // highest ids.
    std::vector<int> openAllMissionIds() const;
    const std::vector<Mission>& getShownMissions() const { return missions_; }
    int getKind() const { return kind_; }
    bool isShowingAchieved() const { return showAchieved_; }
    MissionTableView* getTableView() const { return tableView_; }
    QVPicker* getPicker() const { return picker_; }

    // The picker's texts by index (0 every kind, then kind + 1).
    static const char* pickerText(int index);
    // Done first, then in progress with stage missions after the others, then receivable; by id,
    // highest first, within each. Row 0 is the lowest, so the receivable ones show at the top.
    static bool showsBefore(const Mission& a, const Mission& b);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void tableViewDidScrollToEnd(MissionTableView* /*table*/) override {}

    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

private:
    void onRewardReceived(int status);
    void onStageLookedUp(int status);
    void placeTable(bool resetScroll, float offsetBefore);
    void setSwitchImages(const std::string& name);
    const Mission* touchedMission() const;
    std::size_t receivableCount() const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MissionTableView* tableView_ = nullptr;
    engine::ControlButton* pulldown_ = nullptr;
    engine::Label* missionTitle_ = nullptr;
    engine::Label* achievedNumberLabel_ = nullptr;
    engine::ControlButton* switchMissionButton_ = nullptr;
    MissionCompletePopup* completePopup_ = nullptr;
    engine::ControlButton* openAllButton_ = nullptr;
    engine::Node* scrollBackgroundNode_ = nullptr;
    engine::Node* scrollBackground_ = nullptr;
    engine::Node* scrollBackgroundShadow_ = nullptr;
    engine::Sprite* pulldownBase_ = nullptr;
    OpenAllConfirmPopupLayer* openAllConfirmPopup_ = nullptr;
    OpenAllResultPopupLayer* openAllResultPopup_ = nullptr;

    std::vector<Mission> missions_;
    int touchedIndex_ = -1;
    int kind_ = kAllKinds;
    bool showAchieved_ = false;
    QVPicker* picker_ = nullptr;
    engine::Array* pickerTexts_ = nullptr;

    HomeApi::MissionRewardReceive* rewardRequest_;
    HomeApi::MissionList* listRequest_;
    HomeApi::MissionOpenAllPresents* openAllRequest_;
    HomeApi::DungeonFind* dungeonFind_;
};
