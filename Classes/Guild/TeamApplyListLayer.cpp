/*
 * Runs the screen on which a guild's join applications are listed, sorted and answered.
 * onNodeLoaded prepares the picker and hides the content, onEnter asks for the applicants, and the
 * answer fills applicants_, the list that the table's rows index into. A row's accept or refuse
 * button goes through askReply, which keeps the row and the choice in tableIndex_ and accepting_;
 * onConfirmOkPushed sends them and replyCompleted uses them again. The requestNow_ flag, raised by
 * startRequest and lowered when the request completes or fails, holds back the reply, icon and
 * back buttons meanwhile. A change to applicants_ needs a table reload afterwards, so that rows
 * and indexes agree.
 */
#include "Classes/Guild/TeamApplyListLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/API/TeamApplyUsers.h"
#include "Classes/API/TeamReply.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamSortPicker.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/QVPicker.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kPageTitle = "加入申請一覧";
// The position of a label is the choice number given to onPickerSelected, so this order must match
// the comparators in sortApplicants: power first, then level, high before low.
const char* const kSortLabels[] = {"戦闘力高い順", "戦闘力低い順", "Lv高い順", "Lv低い順"};

// Statuses of a reply that have their own text; any other status gets the general error text. Only
// kReplied changes the list of applicants.
constexpr int kReplied = 1;
constexpr int kWithdrawn = -12;
constexpr int kNoRight = -6;
constexpr int kGuildFull = -4;

// The two kReplied texts begin with a particle and read on from the applicant's name in
// resultUserName_. The others are whole sentences, for which replyCompleted leaves that label
// empty. The accepted flag matters for kReplied alone.
std::string replyResultText(int status, bool accepted) {
    switch (status) {
        case kReplied: return accepted ? "からの加入申請を承認しました" : "からの加入申請を拒否しました";
        case kWithdrawn: return "既に取り消された加入申請です";
        case kNoRight: return "権限がありません";
        case kGuildFull: return "ギルドのメンバーがいっぱいです";
        default: return "エラーが発生しました";
    }
}

// Swaps the look of the one confirm button between accept and refuse. An image that cannot be made
// leaves the button's present one in place.
void showButtonImages(engine::ControlButton* button, const char* normal, const char* down) {
    if (button == nullptr) return;
    engine::SpriteFrame* up = kiv::createSpriteFrame(normal);
    engine::SpriteFrame* pressed = kiv::createSpriteFrame(down);
    if (up != nullptr) {
        button->setBackgroundSpriteFrameForState(up, engine::Control::State::NORMAL);
        // The disabled state shares the normal image; otherwise a disabled button would still show
        // the picture of the previous choice.
        button->setBackgroundSpriteFrameForState(up, engine::Control::State::DISABLED);
    }
    if (pressed != nullptr) button->setBackgroundSpriteFrameForState(pressed, engine::Control::State::HIGHLIGHTED);
}

}  // namespace

TeamApplyListLayer* TeamApplyListLayer::create() { return engine::create<TeamApplyListLayer>(); }

// Both requests are made with this layer as their delegate and belong to it until the destructor.
// The names given to members_ must equal the variable names in the layout, since assign looks them
// up by name.
TeamApplyListLayer::TeamApplyListLayer()
    : applyUsersRequest_(new HomeApi::TeamApplyUsers(this)),
      replyRequest_(new HomeApi::TeamReply(this)),
      timelines_(this, this) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("scrollView", scrollView_)
        .add("scrollViewNode", scrollViewNode_)
        .add("mainContent", mainContent_)
        .add("noMemberPopup", noMemberPopup_)
        .add("sortPicker", sortPicker_)
        .add("confirmPopup", confirmPopup_)
        .add("resultPopup", resultPopup_)
        .add("confirmLabel", confirmLabel_)
        .add("confirmUserName", confirmUserName_)
        .add("resultLabel", resultLabel_)
        .add("resultUserName", resultUserName_)
        .add("confirmButton", confirmButton_)
        .add("swallowLayer", swallowLayer_);
}

TeamApplyListLayer::~TeamApplyListLayer() {
    // The delegate is cleared before the release because a request that something else still holds
    // would otherwise call a deleted layer.
    applyUsersRequest_->setDelegate(nullptr);
    applyUsersRequest_->release();
    replyRequest_->setDelegate(nullptr);
    replyRequest_->release();
    if (sortLabels_ != nullptr) sortLabels_->release();
    TeamSortPicker::destroy(picker_);
    // An empty list in exchange releases the players still held.
    replaceApplicants({});
}

std::string TeamApplyListLayer::getPageTitle() { return kPageTitle; }

// --- Layout -----------------------------------------------------------------------------------

bool TeamApplyListLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamApplyListLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamApplyListLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onConfirmOkPushed", &TeamApplyListLayer::onConfirmOkPushed},
        {"onConfirmCancelPushed", &TeamApplyListLayer::onConfirmCancelPushed},
        {"onResultOkPushed", &TeamApplyListLayer::onResultOkPushed},
        {"onSortTypePushed", &TeamApplyListLayer::onSortTypePushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            // The capture copies handler under its own name because C++17 does not let a lambda
            // capture a structured binding directly. The function holds a bare this, so it must
            // not be called after the layer is gone.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamApplyListLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs once the layout has filled the fields. The code below still tests each layout member
    // for null, so one missing node does not stop the rest of the setup.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Team);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    if (scrollView_ != nullptr) scrollView_->setDataSource(this);
    if (resultPopup_ != nullptr) resultPopup_->setLocalZOrder(kResultZOrder);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(TeamApplyListLayer::onBackPushed));
    }
    // Labels and picker must exist before onPickerSelected(0), which uses picker_ without a null
    // test. The list is still empty, so that call has nothing to sort and serves to show the first
    // label.
    sortLabels_ = TeamSortPicker::labels(kSortLabels);
    picker_ = TeamSortPicker::create(this);
    onPickerSelected(0);
    // The content stays hidden until updateView runs with at least one applicant, so no empty
    // table shows while the first request is under way.
    if (mainContent_ != nullptr) mainContent_->setVisible(false);
}

// --- Entry and exit ---------------------------------------------------------------------------

void TeamApplyListLayer::onEnter() {
    QVLayer::onEnter();
    applyUsersRequest_->sendRequest(nullptr, true, true);
    startRequest();
}

void TeamApplyListLayer::onExit() {
    // Late answers reach nobody.
    applyUsersRequest_->setDelegate(nullptr);
    replyRequest_->setDelegate(nullptr);
    if (picker_ != nullptr) picker_->setDelegate(nullptr);
    QVLayer::onExit();
}

void TeamApplyListLayer::startRequest() {
    // requestCompleted and requestFailed each undo these three steps, so a step added here needs
    // its counterpart in both.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    addActivityIndicator(true, false);
    setIsRequestNow(true);
}

void TeamApplyListLayer::onBackPushed() {
    if (getIsRequestNow()) return;
    // The change of scene is handed over as a callback, so that the closing timeline can play
    // first.
    animationWithCallback([] { kiv::transitionTo(LayoutNames::TeamHomeLayer); }, kOutroTimeline);
}

// --- Applicants and sorting -------------------------------------------------------------------

void TeamApplyListLayer::replaceApplicants(std::vector<Player*> applicants) {
    // Releases the old players, then takes over the new list without retaining anything: the
    // caller must pass one reference for each player. Passing players already in applicants_ would
    // release them while they are still in use.
    for (Player* applicant : applicants_) applicant->release();
    applicants_ = std::move(applicants);
}

Player* TeamApplyListLayer::applicantAt(int index) const {
    // Row numbers come from cells and from tableIndex_, which starts at -1, so callers must be
    // ready for null instead of a player.
    if (index < 0 || index >= static_cast<int>(applicants_.size())) return nullptr;
    return applicants_[static_cast<std::size_t>(index)];
}

void TeamApplyListLayer::sortApplicants(std::vector<Player*>& applicants, int choice) {
    using Comparator = bool (*)(Player*, Player*);
    // The comparators look reversed against the labels because the first element becomes the
    // bottom row. With choice 0, powers 300, 100, 200 are stored as 100, 200, 300, and the row for
    // 300 stands at the top.
    const Comparator comparators[] = {
        [](Player* a, Player* b) { return a->getPower() < b->getPower(); },
        [](Player* a, Player* b) { return a->getPower() > b->getPower(); },
        [](Player* a, Player* b) { return a->getLv() < b->getLv(); },
        [](Player* a, Player* b) { return a->getLv() > b->getLv(); },
    };
    const bool known = choice >= 0 && choice < static_cast<int>(std::size(comparators));
    // Being stable, the sort leaves players with equal values in their previous order. A choice of
    // 4 or -1 falls back to comparator 0.
    std::stable_sort(applicants.begin(), applicants.end(), comparators[known ? choice : 0]);
}

void TeamApplyListLayer::onSortTypePushed(engine::Ref*, engine::Control::EventType) {
    picker_->showPicker(sortLabels_, -1);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
}

void TeamApplyListLayer::onPickerSelected(int index) {
    picker_->hidePicker();
    // Sorting moves players to other indexes, so the reload must follow it; cells already on show
    // would otherwise stand for the wrong applicant.
    sortApplicants(applicants_, index);
    if (scrollView_ != nullptr) scrollView_->reloadData();
    TeamSortPicker::showChoice(sortPicker_, sortLabels_, index);
}

void TeamApplyListLayer::updateView() {
    // The notice for an empty list and the table exclude each other: exactly one of them is asked
    // to show.
    const bool any = !applicants_.empty();
    if (noMemberPopup_ != nullptr) noMemberPopup_->setVisible(!any);
    if (scrollViewNode_ != nullptr) scrollViewNode_->setVisible(any);
    if (mainContent_ != nullptr) mainContent_->setVisible(any);
    if (scrollView_ != nullptr) scrollView_->reloadData();
}

// --- The table --------------------------------------------------------------------------------

ssize_t TeamApplyListLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(applicants_.size());
}

engine::Size TeamApplyListLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

engine::TableViewCell* TeamApplyListLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<TeamMemberCell*>(table->dequeueCell());
    // A recycled cell is used if there is one, then a new one from the layout. The plain empty
    // cell is the last resort, so the table gets a cell object even when the layout fails.
    if (cell == nullptr) cell = dynamic_cast<TeamMemberCell*>(kiv::createNodeFromCCB(LayoutNames::TeamApplyMemberCell));
    if (cell == nullptr) return engine::TableViewCell::create();
    // Delegate, data and button state are set on each pass, since a recycled cell still carries
    // those of its former row.
    cell->setDelegate(this);
    cell->setData(applicantAt(static_cast<int>(idx)));
    const bool leader = DataManager::sharedDataManager()->getPlayer()->team->isLeader();
    for (engine::ControlButton* button : {cell->getAcceptButton(), cell->getDenyButton()}) {
        if (button != nullptr) button->setEnabled(leader);
    }
    return cell;
}

void TeamApplyListLayer::setTableTouch(bool enabled) {
    if (scrollView_ != nullptr) scrollView_->setTouchEnabled(enabled);
}

void TeamApplyListLayer::onIconPushed(TeamMemberCell* cell) {
    if (getIsRequestNow()) return;
    Player* applicant = applicantAt(static_cast<int>(cell->getIdx()));
    if (applicant == nullptr) return;
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile);
    profile->findUser(applicant->getPlayerId());
}

// --- Replies ----------------------------------------------------------------------------------

void TeamApplyListLayer::onApplyAcceptPushed(TeamMemberCell* cell) { askReply(cell, true); }

void TeamApplyListLayer::onApplyDenyPushed(TeamMemberCell* cell) { askReply(cell, false); }

void TeamApplyListLayer::askReply(TeamMemberCell* cell, bool accept) {
    // The sound comes before the busy test, so a press during a request is heard though nothing
    // else happens.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (getIsRequestNow()) return;
    Player* applicant = applicantAt(static_cast<int>(cell->getIdx()));
    if (applicant == nullptr) return;
    // The row is remembered by position, not by player. onConfirmOkPushed and replyCompleted look
    // it up again in applicants_, so the order of the list must hold until the reply is answered.
    setTableIndex(static_cast<int>(cell->getIdx()));
    accepting_ = accept;
    if (accept) {
        showButtonImages(confirmButton_, "team/applyAcceptButton.png", "team/applyAcceptButton_down.png");
    } else {
        showButtonImages(confirmButton_, "team/applyDenyButton.png", "team/applyDenyButton_down.png");
    }
    if (confirmUserName_ != nullptr) confirmUserName_->setString(applicant->getName());
    if (confirmLabel_ != nullptr) {
        confirmLabel_->setString(accept ? "からの加入申請を承認します" : "からの加入申請を拒否します");
    }
    // The table stays untouchable through both popups; onConfirmCancelPushed or onResultOkPushed
    // turns it on again.
    setTableTouch(false);
    playAnimation(kConfirmIn);
}

void TeamApplyListLayer::onConfirmOkPushed(engine::Ref*, engine::Control::EventType) {
    if (getIsRequestNow()) return;
    Player* applicant = applicantAt(getTableIndex());
    if (applicant == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The confirm popup stays open while the reply is sent. It gives way to the result popup when
    // replyCompleted plays kResultIn.
    startRequest();
    replyRequest_->sendPostTeamReply(applicant->getPlayerId(), accepting_);
}

void TeamApplyListLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (getIsRequestNow()) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    setTableTouch(true);
    playAnimation(kConfirmOut);
}

void TeamApplyListLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    if (getIsRequestNow()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setTableTouch(true);
    playAnimation(kResultOut);
    // Here the table catches up with a removal made in replyCompleted, and the notice appears if
    // the last applicant is gone.
    updateView();
}

// --- Answers ----------------------------------------------------------------------------------

void TeamApplyListLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
    setIsRequestNow(false);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    removeActivityIndicator(true);
    // The shared cleanup above serves both requests; the accessor's address tells which of them
    // was answered.
    if (accessor == applyUsersRequest_) {
        applyUsersCompleted(status);
    } else if (accessor == replyRequest_) {
        replyCompleted(status);
    }
}

void TeamApplyListLayer::applyUsersCompleted(int status) {
    // With any other status the former list stays, and updateView shows whatever it holds, which
    // after a first request is nothing.
    if (status == 1) {
        replaceApplicants(applyUsersRequest_->getApplyUsers());
        // The new list arrives unsorted as far as this layer knows, so it is sorted by choice 0
        // and the sort button's label goes back to match.
        onPickerSelected(0);
    }
    updateView();
}

void TeamApplyListLayer::replyCompleted(int status) {
    if (resultUserName_ != nullptr) resultUserName_->setString("");
    if (status == kReplied) {
        if (Player* applicant = applicantAt(getTableIndex())) {
            if (resultUserName_ != nullptr) resultUserName_->setString(applicant->getName());
            // The name is read and the entry erased before the release, which may delete the
            // player. With three applicants and tableIndex_ 1, the middle one goes and the former
            // third moves to index 1.
            applicants_.erase(applicants_.begin() + getTableIndex());
            applicant->release();
        }
        DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
        // The new count is stored before the notification goes out, so that a receiver reading it
        // finds the reduced number.
        kiv::SaveDataManager::getInstance()->setApplyUserCount(static_cast<int>(applicants_.size()));
        engine::NotificationCenter::getInstance()->postNotification(MainMenuLayer::kApplyUsersNotification);
    }
    if (resultLabel_ != nullptr) resultLabel_->setString(replyResultText(status, accepting_));
    playAnimation(kResultIn);
}

void TeamApplyListLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    setIsRequestNow(false);
    // A failed reply leaves the confirm popup open and tableIndex_ and accepting_ unchanged, so
    // pressing OK again sends the same answer.
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Popups -----------------------------------------------------------------------------------

void TeamApplyListLayer::playAnimation(const std::string& name) {
    engine::Node* shownPopup = nullptr;
    if (name == kConfirmIn && confirmPopup_ != nullptr) {
        confirmPopup_->setVisible(true);
        shownPopup = confirmPopup_;
    } else if (name == kResultIn && confirmPopup_ != nullptr) {
        // The result popup replaces the confirm popup at once, without kConfirmOut, so the swallow
        // layer must now be aimed at the result popup.
        confirmPopup_->setVisible(false);
        shownPopup = resultPopup_;
    }
    // Closing timelines leave shownPopup null, so the swallow layer keeps its state until
    // completedAnimationSequenceNamed hides it at their end.
    if (shownPopup != nullptr && swallowLayer_ != nullptr) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, shownPopup, this,
                                                     callfunc_selector(TeamApplyListLayer::onOutsideOfPopupPushed));
        swallowLayer_->setVisible(true);
    }
    timelines_.play(name);
}

void TeamApplyListLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    if (name == kResultOut || name == kConfirmOut) {
        // The cast gives both branches one type. The popup is hidden only now, since hiding it at
        // the start would make its closing timeline invisible.
        engine::Node* closed = name == kResultOut ? static_cast<engine::Node*>(resultPopup_) : confirmPopup_;
        if (closed != nullptr) closed->setVisible(false);
        if (swallowLayer_ != nullptr) {
            swallowLayer_->setTouchOutsideOfNodeCallback(this, nullptr, nullptr, nullptr);
            swallowLayer_->setVisible(false);
        }
    }
    // Reported for opening and closing timelines alike, after the popup and the swallow layer have
    // reached their final state.
    timelines_.finished();
}
