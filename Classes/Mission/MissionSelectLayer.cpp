/*
 * Copies the player's missions that pass the kind and achieved filters into missions_, sorts them
 * and feeds them to the table; reloadMissionsByType is the one place that rebuilds this list. A
 * touched row is remembered as touchedIndex_, and the request, popup and move that follow look the
 * mission up again through it. Four requests are sent from here, and their answers meet in
 * requestCompleted, which tells them apart by pointer. After a reward arrives, the rows are
 * rebuilt when the popup's button is pushed.
 */
#include "Classes/Mission/MissionSelectLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/API/DungeonFind.h"
#include "Classes/API/MissionList.h"
#include "Classes/API/MissionOpenAllPresents.h"
#include "Classes/API/MissionRewardReceive.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/Guild/TeamSortPicker.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Mission/MissionCellNode.h"
#include "Classes/Mission/MissionTableView.h"
#include "Classes/MissionCompletePopup.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/Player.h"
#include "Classes/QVPicker.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "ミッションリスト";
// The order is fixed by the numbering of the mission kinds: onPickerSelected turns index 3 into
// kind 2 by subtracting one, so a text moved here would filter by the wrong kind.
constexpr const char* const kPickerTexts[MissionSelectLayer::kPickerTextCount] = {
    "すべて",           "冒険ステージクリア", "冒険クリア回数", "ギルメン乱入クリア", "プレイヤーLv達成",
    "通算ログイン回数", "チャット投稿",       "パーティクリア回数", "ステージクリア回数"};
constexpr const char* kAchievedTitle = "達成済みミッション";
constexpr const char* kNotAchievedTitle = "未達成ミッション";
constexpr const char* kResultTitle = "報酬を受け取りました";
constexpr const char* kErrorTitle = "通信エラー";
constexpr float kListMargin = 10;
constexpr float kTableWidthInset = 10;
constexpr float kTableHeightInset = 5;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

// The format must hold exactly one %d. snprintf ends the text within the buffer, so a result over
// 255 bytes is cut, not overrun.
std::string formatted(const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The format must hold exactly one %s; the result is cut at 511 bytes, which leaves room for a
// reward text inside a sentence.
std::string formatted(const char* format, const std::string& value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

// The kinds that onChallengeButtonPushed sends to challengeBattle, where mission.stage is looked
// up. A kind added there has to be added here too, or onStageLookedUp will drop its answer.
bool isStageChallenge(const Mission& mission) {
    return mission.kind == Mission::kMissionTypeStage || mission.kind == Mission::kMissionTypeEachStageClearCount;
}

}  // namespace

MissionSelectLayer* MissionSelectLayer::create() { return engine::create<MissionSelectLayer>(); }

// Each request is created with one reference that this layer owns until the destructor releases
// it. The layer is their delegate from the start, so answers come back to requestCompleted and
// requestFailed.
MissionSelectLayer::MissionSelectLayer()
    : rewardRequest_(new HomeApi::MissionRewardReceive(this)),
      listRequest_(new HomeApi::MissionList(this)),
      openAllRequest_(new HomeApi::MissionOpenAllPresents(this)),
      dungeonFind_(new HomeApi::DungeonFind(this)) {
    // The names must match those in the layout exactly, as assign() finds the pointer to fill by
    // name.
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("tableView", tableView_)
        .add("pulldown", pulldown_)
        .add("missionTitle", missionTitle_)
        .add("achievedNumberLabel", achievedNumberLabel_)
        .add("switchMissionButton", switchMissionButton_)
        .add("completePopup", completePopup_)
        .add("openAllButton", openAllButton_)
        .add("scrollBackgroundNode", scrollBackgroundNode_)
        .add("scrollBackground", scrollBackground_)
        .add("scrollBackgroundShadow", scrollBackgroundShadow_)
        .add("pulldownBase", pulldownBase_)
        .add("OpenAllConfirmPopup", openAllConfirmPopup_)
        .add("OpenAllResultPopup", openAllResultPopup_);
}

MissionSelectLayer::~MissionSelectLayer() {
    // The delegate is cleared before the release because a request that something else still holds
    // would otherwise answer to a destroyed layer.
    for (HomeApiAccessor* request :
         std::initializer_list<HomeApiAccessor*>{rewardRequest_, listRequest_, openAllRequest_, dungeonFind_}) {
        request->setDelegate(nullptr);
        request->release();
    }
    TeamSortPicker::destroy(picker_);
    if (pickerTexts_ != nullptr) pickerTexts_->release();
}

std::string MissionSelectLayer::getPageTitle() { return kPageTitle; }

const char* MissionSelectLayer::pickerText(int index) {
    // An index outside 0 to 8 gives an empty text instead of reading past the table.
    return index >= 0 && index < kPickerTextCount ? kPickerTexts[index] : "";
}

// --- Layout binding ---------------------------------------------------------------------------

bool MissionSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    // Members meant for another target are refused here, so a nested node that uses the same names
    // can't overwrite these pointers.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MissionSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // The returned lambdas hold a bare this, so they may be called only while the layer lives. A
    // name that isn't matched falls through to the base class.
    if (target == this) {
        if (name == "onPulldownPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onPulldownPushed(sender, event); };
        }
        if (name == "onMissionSwitchPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onMissionSwitchPushed(sender, event); };
        }
        if (name == "onOpenAllPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onOpenAllPushed(sender, event); };
        }
    }
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void MissionSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Each member is tested before use, so one that the layout lacks costs its own feature and not
    // the whole page.
    if (mainMenu_ != nullptr) mainMenu_->setUpForPageOfHome(this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(MissionSelectLayer::onBackPushed));
    }
    if (tableView_ != nullptr) {
        // The data source has to be set before the reload below, because placeTable calls
        // reloadData, which asks it for the rows.
        tableView_->setDataSource(this);
        tableView_->setMissionDelegate(this);
    }
    // Shows the missions the player already holds; the answer to the request sent in onEnter
    // refreshes them later.
    reloadMissionsByType(kAllKinds, false);
    loadPulldownPicker();
    if (completePopup_ != nullptr) {
        completePopup_->setDelegate(this);
        completePopup_->setVisible(false);
    }
    if (openAllConfirmPopup_ != nullptr) {
        openAllConfirmPopup_->delegate = this;
        openAllConfirmPopup_->setVisible(false);
    }
    if (openAllResultPopup_ != nullptr) {
        openAllResultPopup_->setVisible(false);
        // Shares the single-reward popup's handler, so closing either result rebuilds the list.
        openAllResultPopup_->okCallback = [this] { onCompletePopupButtonPushed(); };
    }
}

void MissionSelectLayer::onEnter() {
    QVLayer::onEnter();
    addActivityIndicator(true, false);
    listRequest_->sendRequest(nullptr, true, true);
}

void MissionSelectLayer::loadPulldownPicker() {
    // A second call keeps the first picker and its texts. Creating them again would lose the
    // pointers that the destructor needs to give them back.
    if (picker_ != nullptr) return;
    picker_ = TeamSortPicker::create(this);
    pickerTexts_ = TeamSortPicker::labels(kPickerTexts);
}

// --- The list ---------------------------------------------------------------------------------

bool MissionSelectLayer::showsBefore(const Mission& a, const Mission& b) {
    // The higher status comes first and so lands lower on the screen. The two lists are never
    // mixed, so in practice this parts the missions in progress from the receivable ones.
    if (a.status != b.status) return a.status > b.status;
    if (a.status == Mission::kMissionStatusInProgress) {
        const bool aStage = a.kind == Mission::kMissionTypeStage;
        const bool bStage = b.kind == Mission::kMissionTypeStage;
        // When just one of the two is a stage mission, a goes first exactly if b is that one,
        // which puts stage missions above the others on screen.
        if (aStage != bStage) return bStage;
    }
    return a.id > b.id;
}

void MissionSelectLayer::reloadMissionsByType(int kind, bool resetScroll) {
    // Must run before kind_ is overwritten and missions_ is cleared, since it compares with the
    // old state. A new kind or a list that was empty has no scroll position worth keeping.
    resetScroll = resetScroll || kind != kind_ || missions_.empty();
    kind_ = kind;
    // Read before the table is reloaded or resized, either of which may move the content.
    const float offsetBefore = tableView_ != nullptr ? tableView_->getContentOffset().y : 0;
    missions_.clear();
    if (Player* own = player()) {
        for (const Mission* mission : own->getMissionsByType(static_cast<Mission::kMissionType>(kind), true)) {
            // With showAchieved_ false this keeps both the missions in progress and the receivable
            // ones; with it true, just the received ones. The copy is what lets the player's own
            // list change afterwards.
            if ((mission->status == Mission::kMissionStatusReceived) == showAchieved_) missions_.push_back(*mission);
        }
    }
    updateAchievedMissionLabel();
    // Rows stack from the bottom, so the last in this order is at the top of the view.
    std::sort(missions_.begin(), missions_.end(), [](const Mission& a, const Mission& b) { return showsBefore(a, b); });
    // A single receivable mission has its own row button, so the open-all button appears from two
    // up. This comes before placeTable because it can change the view height from which the scroll
    // limits follow.
    showOpenAllButton(receivableCount() > 1);
    placeTable(resetScroll, offsetBefore);
}

void MissionSelectLayer::placeTable(bool resetScroll, float offsetBefore) {
    if (tableView_ == nullptr) return;
    tableView_->reloadData();
    // Rows have a fixed height, so five missions make 700. A view 600 high would then scroll,
    // while four missions, at 560, would not.
    const float content = kCellHeight * static_cast<float>(missions_.size());
    // The lowest container offset shows the upper end of the content, as rows stack from the
    // bottom.
    const float top = tableView_->minContainerOffset().y;
    const bool scrolls = content >= tableView_->getViewSize().height;
    tableView_->setTouchEnabled(scrolls);
    // A list too short to scroll is pinned to the top even when the caller asked to keep the
    // position; otherwise its rows could hang at an old offset.
    tableView_->setContentOffset(engine::Vec2(0, scrolls && !resetScroll ? offsetBefore : top));
}

void MissionSelectLayer::updateAchievedMissionLabel() {
    if (achievedNumberLabel_ == nullptr) return;
    Player* own = player();
    char text[64];
    // Both counts come from the player and not from missions_, so the filters don't change them.
    // Without a player the label reads 0/0.
    std::snprintf(text, sizeof text, "%d/%d", own != nullptr ? own->getAchievedMissionCount() : 0,
                  own != nullptr ? own->getMissionCount() : 0);
    achievedNumberLabel_->setString(text);
}

std::size_t MissionSelectLayer::receivableCount() const {
    // Counts the shown list, so the kind filter applies, and the achieved list gives 0, which
    // hides the open-all button there.
    return static_cast<std::size_t>(std::count_if(missions_.begin(), missions_.end(), [](const Mission& mission) {
        return mission.status == Mission::kMissionStatusUnreceived;
    }));
}

engine::Size MissionSelectLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

ssize_t MissionSelectLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(missions_.size()); }

engine::TableViewCell* MissionSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // The cast gives null both when there is no cell to reuse and when the reused one is a plain
    // cell from the fallback below; either way a row is loaded from the layout.
    auto* cell = dynamic_cast<MissionCellNode*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<MissionCellNode*>(kiv::createNodeFromCCB(LayoutNames::MissionCellNode));
    // A blank cell stands in when the layout can't be loaded, so the table still gets a cell for
    // the row.
    if (cell == nullptr) return engine::TableViewCell::create();
    cell->setDelegate(this);
    // A reused cell still carries its former mission, so the new one is set each time.
    if (idx >= 0 && idx < static_cast<ssize_t>(missions_.size())) cell->setMissionInfo(missions_[static_cast<std::size_t>(idx)]);
    return cell;
}

const Mission* MissionSelectLayer::touchedMission() const {
    // The index may outlive a reload that shortened the list, hence the check against the current
    // size. The returned pointer leads into missions_ and is dead after the next reload.
    if (touchedIndex_ < 0 || touchedIndex_ >= static_cast<int>(missions_.size())) return nullptr;
    return &missions_[static_cast<std::size_t>(touchedIndex_)];
}

// --- The open-all button and the list area ----------------------------------------------------

void MissionSelectLayer::showOpenAllButton(bool shown) {
    if (openAllButton_ == nullptr || scrollBackgroundNode_ == nullptr) return;
    // The list area reaches up to whichever node is right above it: the open-all button when
    // shown, the pulldown's base when not.
    engine::Node* upper = openAllButton_;
    if (shown) {
        openAllButton_->setVisible(true);
    } else {
        // Already hidden means the area was not narrowed for the button, so there is nothing to
        // lay out again.
        if (!openAllButton_->isVisible()) return;
        openAllButton_->setVisible(false);
        upper = pulldownBase_;
    }
    if (upper == nullptr) return;
    // With the upper node at y 700 and the list node at 100, the area is 590 high and the table
    // view below gets 585.
    const float height = upper->getPositionY() - scrollBackgroundNode_->getPositionY() - kListMargin;
    if (height == 0) return;
    scrollBackgroundNode_->setContentSize(engine::Size(scrollBackgroundNode_->getContentSize().width, height));
    const engine::Size area = scrollBackgroundNode_->getContentSize();
    for (engine::Node* background : {scrollBackground_, scrollBackgroundShadow_}) {
        if (background != nullptr) background->setContentSize(area);
    }
    if (tableView_ != nullptr) {
        tableView_->setViewSize(engine::Size(area.width - kTableWidthInset, area.height - kTableHeightInset));
    }
}

// --- Touch ------------------------------------------------------------------------------------

void MissionSelectLayer::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (tableView_ != nullptr) tableView_->setTouchEnabled(enabled);
    // The switch button looks the same while disabled, because setSwitchImages gives its disabled
    // state the normal picture.
    for (engine::ControlButton* button : {pulldown_, switchMissionButton_, openAllButton_}) {
        if (button != nullptr) button->setEnabled(enabled);
    }
}

void MissionSelectLayer::onButtonTouched(unsigned index) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Stored before anything else, as the steps below and the later answers find the mission
    // through it. A row already received ends here with just the sound.
    touchedIndex_ = static_cast<int>(index);
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    if (mission->status == Mission::kMissionStatusUnreceived) {
        requestMissionReward();
    } else if (mission->status == Mission::kMissionStatusInProgress) {
        onChallengeButtonPushed(*mission);
    }
}

// --- Filters ----------------------------------------------------------------------------------

void MissionSelectLayer::onPulldownPushed(engine::Ref*, engine::Control::EventType) {
    // Input stays on: the native list is modal, and a list closed without a choice answers nothing.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The reverse of the step in onPickerSelected: kind 2 opens the picker at entry 3, and no
    // filter at entry 0.
    if (picker_ != nullptr) picker_->showPicker(pickerTexts_, kind_ == kAllKinds ? 0 : kind_ + 1);
}

void MissionSelectLayer::onPickerSelected(int index) {
    if (index < 0 || index >= kPickerTextCount) return;
    TeamSortPicker::showChoice(pulldown_, pickerTexts_, index);
    // Entry 0 lifts the filter, and entry 3 selects kind 2. Choosing the current kind again keeps
    // the scroll position.
    reloadMissionsByType(index == 0 ? kAllKinds : index - 1, false);
    if (picker_ != nullptr) picker_->hidePicker();
}

void MissionSelectLayer::onMissionSwitchPushed(engine::Ref*, engine::Control::EventType) {
    // Flipped before the reload, which reads it to choose the rows.
    showAchieved_ = !showAchieved_;
    reloadMissionsByType(kind_, true);
    if (missionTitle_ != nullptr) missionTitle_->setString(showAchieved_ ? kAchievedTitle : kNotAchievedTitle);
    // The button shows where it leads, so it carries the picture of the list that is not on
    // screen.
    setSwitchImages(showAchieved_ ? "btn_not_achieved" : "btn_achieved");
}

void MissionSelectLayer::setSwitchImages(const std::string& name) {
    if (switchMissionButton_ == nullptr) return;
    const std::string base = "MissionCCB/images/" + name;
    const struct {
        const char* suffix;
        engine::Control::State state;
    } images[] = {{".png", engine::Control::State::NORMAL},
                  {".png", engine::Control::State::DISABLED},
                  {"_Selected.png", engine::Control::State::HIGHLIGHTED},
                  {"_Selected.png", engine::Control::State::SELECTED}};
    for (const auto& image : images) {
        // A sprite is created per state, even where two share a picture, because a node can have
        // just one parent. If an image can't be created, that state keeps its old one.
        if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(base + image.suffix)) {
            switchMissionButton_->setBackgroundSpriteForState(sprite, image.state);
        }
    }
}

// --- Receiving one ----------------------------------------------------------------------------

void MissionSelectLayer::requestMissionReward() {
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    addActivityIndicator(true, false);
    // Set again on each send because outroWithCallback clears it.
    rewardRequest_->setDelegate(this);
    rewardRequest_->sendRequest(mission->id);
}

void MissionSelectLayer::onRewardReceived(int status) {
    if (status == 1) {
        // An answer of 1 means success; other values go to popupReceivedError.
        popupReceived();
        rewardRequest_->updateMissionData();
    } else {
        popupReceivedError(status);
    }
}

void MissionSelectLayer::popupReceived() {
    // The popup gets a pointer into missions_, which holds until the list is next rebuilt.
    if (completePopup_ != nullptr && touchedMission() != nullptr) completePopup_->showPopup(touchedMission());
}

void MissionSelectLayer::popupReceivedError(int status) {
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    // Code -1 reports a mission that doesn't exist and -2 a condition not yet met; other codes
    // open no popup.
    if (status == -1) {
        addPopupLayerAsChild(kErrorTitle, formatted("存在しないミッションのため、\n%s\n受け取りに失敗しました。", mission->rewardText),
                             kPopupTagDefault);
    } else if (status == -2) {
        addPopupLayerAsChild(kErrorTitle, formatted("受け取り条件未達成のため、\n%s\n受け取りに失敗しました。", mission->rewardText),
                             kPopupTagDefault);
    }
}

void MissionSelectLayer::onCompletePopupButtonPushed() { reloadMissionsByType(kind_, true); }

// --- Receiving all ----------------------------------------------------------------------------

std::vector<int> MissionSelectLayer::openAllMissionIds() const {
    std::vector<int> ids;
    for (const Mission& mission : missions_) {
        // The list is sorted by falling id among the receivable missions, so with ids 1 to 25
        // waiting this stops after 25 down to 6.
        if (ids.size() == kMostAtOnce) break;
        if (mission.status == Mission::kMissionStatusUnreceived) ids.push_back(mission.id);
    }
    return ids;
}

void MissionSelectLayer::onOpenAllPushed(engine::Ref*, engine::Control::EventType) {
    if (openAllConfirmPopup_ == nullptr) return;
    openAllConfirmPopup_->setVisible(true);
    std::size_t count = receivableCount();
    // With 25 waiting, the note about the maximum appears and the body says 20; with 7, the body
    // says 7. The note is emptied in that case because the popup is reused and may still show it.
    if (count > kMostAtOnce) {
        openAllConfirmPopup_->setMaxLabelText(formatted("＊最大%d個の報酬を新着順に受け取ります。", static_cast<int>(kMostAtOnce)));
        count = kMostAtOnce;
    } else {
        openAllConfirmPopup_->setMaxLabelText("");
    }
    openAllConfirmPopup_->setBodyText(formatted("%d個の報酬を受け取ります。\nよろしいですか？", static_cast<int>(count)));
    openAllConfirmPopup_->playIntroAnimation();
}

void MissionSelectLayer::openAllConfirmLayerOkButtonPushed() {
    addActivityIndicator(true, true);
    // The ids are gathered at the moment of consent, from the list as it stands then.
    openAllRequest_->sendRequestWithMissionIds(openAllMissionIds());
}

void MissionSelectLayer::showOpenAllResultPopup() {
    if (openAllResultPopup_ == nullptr) return;
    openAllResultPopup_->setVisible(true);
    openAllResultPopup_->setTitleText(kResultTitle);
    openAllResultPopup_->setBodyText(openAllRequest_->rewardProperties);
    openAllResultPopup_->initMissionCompleteAnimation();
}

// --- Challenges -------------------------------------------------------------------------------

void MissionSelectLayer::onChallengeButtonPushed(const Mission& mission) {
    // The stage kinds work on the touched row and not on the argument, so touchedIndex_ must
    // already point at this mission, as onButtonTouched ensures.
    switch (mission.kind) {
        case Mission::kMissionTypeStage:
        case Mission::kMissionTypeEachStageClearCount:
            challengeBattle();
            break;
        case Mission::kMissionTypeChat:
            if (mainMenu_ != nullptr && mainMenu_->getChatBar() != nullptr) mainMenu_->getChatBar()->openChat();
            break;
        case Mission::kMissionTypeStageClearCount:
        case Mission::kMissionTypeJoinClearCount:
        case Mission::kMissionTypeLevel:
        case Mission::kMissionTypeRoomClearCount:
            outroWithCallback(this, callfunc_selector(MissionSelectLayer::transitionToDungeon));
            break;
        default:
            break;
    }
}

void MissionSelectLayer::challengeBattle() {
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    // Checked before asking for the stage, so a locked one costs no request.
    if (!mission->canChallenge) {
        popupImmature();
        return;
    }
    requestDungeons();
}

void MissionSelectLayer::requestDungeons() {
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    addActivityIndicator(true, false);
    dungeonFind_->send({mission->stage.id});
}

void MissionSelectLayer::onStageLookedUp(int status) {
    const Mission* mission = touchedMission();
    // The answer comes later, when the row at touchedIndex_ may hold another mission; one of a
    // kind without a stage to enter is ignored.
    if (mission == nullptr || !isStageChallenge(*mission)) return;
    const Dungeon::Stage stage = Dungeon::WorldCollection::getInstance()->findStage(mission->stage.id);
    Player* own = player();
    // A stage whose id differs from the one asked for counts as not found and is shown as a
    // connection error.
    if (stage.id != mission->stage.id || own == nullptr) {
        // The maximum is tested first because waiting can't help there. For a cost of 30, a
        // maximum of 25 gives that popup, a maximum of 40 with 10 left gives the shortage popup,
        // and exactly 30 left goes ahead.
        requestFailed(dungeonFind_, status);
    } else if (own->getStaminaMax() < stage.stamina) {
        popupMaxStamina();
    } else if (own->getStamina() < stage.stamina) {
        popupStamina();
    } else {
        kiv::playSoundEffect(SoundNames::SE_NO, false);
        outroWithCallback(this, callfunc_selector(MissionSelectLayer::transitionToDungeonEntryLayer));
    }
}

void MissionSelectLayer::popupStamina() { addPopupLayerAsChild("", "スタミナが不足しています。", kPopupTagDefault); }

void MissionSelectLayer::popupMaxStamina() { addPopupLayerAsChild("", "最大スタミナが不足しています。", kPopupTagDefault); }

void MissionSelectLayer::popupImmature() { addPopupLayerAsChild("", "まだ冒険が解放されていません。", kPopupTagDefault); }

// --- Moves ------------------------------------------------------------------------------------

void MissionSelectLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(MissionSelectLayer::transitionToHomeLayer)); }

void MissionSelectLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // A reward answer that arrives during the move must not open a popup on a page being left.
    rewardRequest_->setDelegate(nullptr);
    if (Player* own = player()) own->setReadToMissions(own->getMissions());
    QVLayer::outroWithCallback(target, selector);
}

void MissionSelectLayer::transitionToHomeLayer() { kiv::transitionTo(LayoutNames::HomeLayer); }

void MissionSelectLayer::transitionToDungeon() {
    kiv::transitionTo(DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer
                                                                           : LayoutNames::DungeonMenuLayer);
}

void MissionSelectLayer::transitionToDungeonEntryLayer() {
    // Tested again at the last step, since a full box leads to its own page whatever stage was
    // chosen.
    if (DataManager::sharedDataManager()->isKivBoxOverSize()) {
        kiv::transitionTo(LayoutNames::DungeonBoxIsFullLayer);
        return;
    }
    const Mission* mission = touchedMission();
    if (mission == nullptr) return;
    DungeonEntryLayer* entry =
        DungeonEntryLayer::createEntryLayer(Dungeon::WorldCollection::getInstance()->findStage(mission->stage.id));
    // Tells the entry page to return to this list.
    if (entry != nullptr) entry->setBackCCBName(LayoutNames::MissionSelectLayer);
    kiv::transitionTo(entry, LayoutNames::DungeonEntryLayer);
}

// --- Answers ----------------------------------------------------------------------------------

void MissionSelectLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    // Removed before the branches, so whatever popup they open isn't shown under the indicator.
    removeActivityIndicator(true);
    if (accessor == listRequest_) {
        // A list answer other than 1 changes nothing, and the rows already shown stay.
        if (status == 1) reloadMissionsByType(kAllKinds, false);
    } else if (accessor == rewardRequest_) {
        onRewardReceived(status);
    } else if (accessor == openAllRequest_) {
        if (status == 1) showOpenAllResultPopup();
    } else if (accessor == dungeonFind_) {
        onStageLookedUp(status);
    }
}

// Also called from onStageLookedUp, where the request itself completed but its stage wasn't found.
void MissionSelectLayer::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}
