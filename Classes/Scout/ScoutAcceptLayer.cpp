/*
 * Lists the guilds' offers in a table and carries the player's answer to the server. Entering the
 * layer requests the list; the answer replaces teams_, from which the data-source methods build
 * the rows. A row's accept or deny only opens a popup, and it is the popup's OK that sends the
 * request. requestCompleted tells the three requests apart by pointer: a deny fetches the list
 * again, while an accept with status 1 opens a result popup whose OK leaves for the guild home.
 * Exit clears the request delegates, so every send sets its own again.
 */
#include "Classes/Scout/ScoutAcceptLayer.h"

#include "Classes/API/UserScoutAccept.h"
#include "Classes/API/UserScoutDeny.h"
#include "Classes/API/UserScoutList.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/Scout/ScoutAcceptCell.h"
#include "Classes/Scout/ScoutAcceptPopupLayer.h"
#include "Classes/ScoutManager.h"
#include "Classes/ScrollSlider.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

ScoutAcceptLayer* ScoutAcceptLayer::create() { return engine::create<ScoutAcceptLayer>(); }

ScoutAcceptLayer::ScoutAcceptLayer() {
    members_.add("mainMenu", mainMenu_).add("titleHeader", titleHeader).add("container", container_);
}

ScoutAcceptLayer::~ScoutAcceptLayer() {
    // The casts give the list a single element type. The pointers are still null if init() failed
    // before creating the requests, hence the check in the loop.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(listRequest_),
                                     static_cast<HomeApiAccessor*>(acceptRequest_),
                                     static_cast<HomeApiAccessor*>(denyRequest_)}) {
        if (request == nullptr) continue;
        // Releasing gives up this layer's reference but need not destroy the request, so the
        // pointer back to the dying layer is cleared first.
        request->setDelegate(nullptr);
        request->release();
    }
}

bool ScoutAcceptLayer::init() {
    if (!QVLayer::init()) return false;
    listRequest_ = new HomeApi::UserScoutList(this);
    acceptRequest_ = new HomeApi::UserScoutAccept(this);
    denyRequest_ = new HomeApi::UserScoutDeny(this);
    return true;
}

std::string ScoutAcceptLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool ScoutAcceptLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Members meant for another target, and names not registered in the constructor, are reported
    // as not assigned.
    return target == this && members_.assign(memberName, node);
}

void ScoutAcceptLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Loading goes on after checkAll, so each layout member is tested before it is used.
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(ScoutAcceptLayer::onBackPushed));
    }
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Home);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
    }
    createTableView();
}

void ScoutAcceptLayer::createTableView() {
    if (container_ == nullptr) return;
    const engine::Size size = container_->getContentSize();
    // teams_ is filled only by a list answer, so until then the table is told it has zero rows.
    tableView_ = engine::TableView::create(this, size);
    if (tableView_ == nullptr) return;
    tableView_->setName("tableView");
    tableView_->setDelegate(this);
    tableView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    container_->addChild(tableView_);
    if (ScrollSlider* slider = ScrollSlider::create(tableView_, kSliderWidth)) {
        // Measured from the container's right edge: in a container 640 wide the slider's x is 640
        // - 10 = 630.
        slider->setPosition(engine::Vec2(size.width - kSliderRightMargin, 0));
        tableView_->addChild(slider, 0, -1);
    }
}

// --- Requests ---------------------------------------------------------------------------------

void ScoutAcceptLayer::onEnter() {
    QVLayer::onEnter();
    sendList();
}

void ScoutAcceptLayer::onExit() {
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(listRequest_),
                                     static_cast<HomeApiAccessor*>(acceptRequest_),
                                     static_cast<HomeApiAccessor*>(denyRequest_)}) {
        // An answer arriving after the layer has left the scene must not open popups or reload the
        // table. onEnter() sets only the list request's delegate again, through sendList().
        request->setDelegate(nullptr);
    }
    QVLayer::onExit();
}

void ScoutAcceptLayer::sendList() {
    listRequest_->setDelegate(this);
    listRequest_->sendRequest(nullptr, true, true);
    addActivityIndicator(true, true);
}

void ScoutAcceptLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    if (accessor == listRequest_) {
        // The whole list is replaced, so pointers from teamAt() end here and the table must be
        // reloaded to match. The status is not looked at in this branch.
        teams_ = listRequest_->getTeams();
        if (teams_.empty()) ScoutManager::getInstance()->setScoutsNumber(0);
        if (tableView_ != nullptr) tableView_->reloadData();
    } else if (accessor == denyRequest_) {
        // The denied row is not removed locally; it goes once the server's new list no longer
        // holds it. This happens whatever the status.
        sendList();
    } else if (accessor == acceptRequest_ && status == 1) {
        // The badge goes to zero even if other offers are still in teams_, because the list is not
        // requested again after an accept.
        ScoutManager::getInstance()->setScoutsNumber(0);
        onAccepted();
    } else if (accessor == acceptRequest_) {
        // The player joined nothing: naming the unchanged guild as joined would be false.
        addConnectionErrorPopupAsChild(nullptr, accessor);
    }
}

void ScoutAcceptLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Rows -------------------------------------------------------------------------------------

ssize_t ScoutAcceptLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(teams_.size()); }

engine::Size ScoutAcceptLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

engine::TableViewCell* ScoutAcceptLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // A reused cell still holds the row of an earlier index, with callbacks bound to that index,
    // so its children are removed before a new row is added.
    if (cell != nullptr) {
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    const Team* team = teamAt(static_cast<int>(idx));
    auto* row = dynamic_cast<ScoutAcceptCell*>(kiv::createNodeFromCCB(LayoutNames::ScoutAcceptCell));
    // Without a team or a readable row layout the table gets the cell empty.
    if (cell == nullptr || team == nullptr || row == nullptr) return cell;
    const int i = static_cast<int>(idx);
    row->setTeamInfo(*team);
    // The callbacks keep the row index, not the Team pointer, which a later list answer would
    // leave dangling. The index is checked again by teamAt() when the button is pushed.
    row->setDetailCallback([this, i] { detail(i); });
    row->setAcceptCallback([this, i] { accept(i); });
    row->setDenyCallback([this, i] { deny(i); });
    const engine::Size size = row->getContentSize();
    // The position is half the row's own size: a 640 by 360 row goes to (320, 180), which fills
    // the cell if the row is anchored at its centre.
    row->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    cell->addChild(row);
    return cell;
}

// Null for a row outside the list: with three teams, 0 to 2 are valid and -1 or 3 give null. The
// pointer leads into teams_ and holds only until the next list answer.
const Team* ScoutAcceptLayer::teamAt(int row) const {
    return row >= 0 && row < static_cast<int>(teams_.size()) ? &teams_[static_cast<std::size_t>(row)] : nullptr;
}

// --- Popups -----------------------------------------------------------------------------------

void ScoutAcceptLayer::detail(int row) {
    const Team* team = teamAt(row);
    if (team == nullptr) return;
    // The popup does not keep the guild; a list answered while it is shown must not free it.
    detailTeam_ = std::make_unique<Team>(*team);
    if (TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, detailTeam_.get())) {
        addChild(popup, kTopmostZOrder);
    }
}

// Name and id are handed to the popup now, so its OK still answers for the guild the player chose
// if the list changes in the meantime.
void ScoutAcceptLayer::accept(int row) {
    if (const Team* team = teamAt(row)) {
        addPopup(LayoutNames::ScoutAcceptPopupLayer, team->name, team->getTeamId(), [this](int id) { sendAccept(id); });
    }
}

void ScoutAcceptLayer::deny(int row) {
    if (const Team* team = teamAt(row)) {
        addPopup(LayoutNames::ScoutDenyPopupLayer, team->name, team->getTeamId(), [this](int id) { sendDeny(id); });
    }
}

void ScoutAcceptLayer::addPopup(const char* layoutName, const std::string& teamName, int teamId,
                                std::function<void(int)> ok) {
    auto* popup = dynamic_cast<ScoutAcceptPopupLayer*>(kiv::createNodeFromCCB(layoutName));
    // Null both when the layout gives no node and when its root is of another class; in either
    // case nothing is shown.
    if (popup == nullptr) return;
    popup->setTeamName(teamName);
    popup->setTeamId(teamId);
    // The popup calls this with the id set above. No cancel callback is set, so cancelling merely
    // closes the popup.
    popup->setOkCallback(std::move(ok));
    addChild(popup, kTopmostZOrder);
}

void ScoutAcceptLayer::sendAccept(int teamId) {
    addActivityIndicator(true, true);
    // Needed before each send, since a past onExit() may have cleared it and the answer would then
    // not reach requestCompleted().
    acceptRequest_->setDelegate(this);
    acceptRequest_->sendPostUserScoutAccept(teamId);
}

void ScoutAcceptLayer::sendDeny(int teamId) {
    addActivityIndicator(true, true);
    denyRequest_->setDelegate(this);
    denyRequest_->sendPostUserScoutDeny(teamId);
}

void ScoutAcceptLayer::onAccepted() {
    // The name comes from the player's own guild and not from teams_, so this must run only after
    // a successful accept, when the player is in a guild; the pointer is dereferenced unchecked.
    const Team& joined = *DataManager::sharedDataManager()->getPlayer()->team;
    addPopup(LayoutNames::ScoutAcceptResultPopupLayer, joined.name, joined.getTeamId(), [this](int id) { goGuild(id); });
}

// --- Leaving ----------------------------------------------------------------------------------

void ScoutAcceptLayer::goGuild(int) { outroWithCallback(this, callfunc_selector(ScoutAcceptLayer::transitionToTeamHome)); }

// Leaving goes through the outro in both directions; the scene change is handed over as its
// callback.
void ScoutAcceptLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(ScoutAcceptLayer::backToHome)); }

void ScoutAcceptLayer::backToHome() { kiv::transitionTo(LayoutNames::HomeLayer); }
void ScoutAcceptLayer::transitionToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
