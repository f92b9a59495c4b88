/*
 * Loads the battles open to join, lists them in a table and leads on to the entry screen of the
 * chosen one. updateBattle sends the request object, and its answer comes back through
 * requestCompleted or requestFailed. A good answer is copied into battles_, which the table
 * callbacks read by row number. The table's height has to be set before it is reloaded, because
 * the scroll offset is worked out from that height. The request's delegate is cleared on the way
 * back, on exit and on destruction, and updateBattle sets it again before sending.
 */
#include "Classes/Dungeon/DungeonBattleSelectLayer.h"

#include <cstdio>

#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonBattleCellNode.h"
#include "Classes/Dungeon/DungeonBattleTableView.h"
#include "Classes/Dungeon/DungeonUniteEntryLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "乱入先一覧";
constexpr const char* kGuideFormat = "Lv.%d以下";

}  // namespace

DungeonBattleSelectLayer* DungeonBattleSelectLayer::create() { return engine::create<DungeonBattleSelectLayer>(); }

// One request object serves every load of this layer. The names in the table are the layout's;
// their pointers are filled in later, through onAssignCCBMemberVariable.
DungeonBattleSelectLayer::DungeonBattleSelectLayer() : listRequest_(new HomeApi::BattlesJoinableAll(this)) {
    members_.add("titleHeader", titleHeader)
        .add("PopUp", notFoundPanel_)
        .add("mainMenu", mainMenu_)
        .add("updateButton", updateButton_)
        .add("tableView", tableView_)
        .add("guideBack", guideBack_)
        .add("guideLvLabel", guideLvLabel_);
}

DungeonBattleSelectLayer::~DungeonBattleSelectLayer() {
    // An answer still on its way reaches nobody.
    listRequest_->setDelegate(nullptr);
    // Gives up the reference that came with new in the constructor. It is a release and not a
    // delete because the request is reference counted and others may still hold it.
    listRequest_->release();
}

std::string DungeonBattleSelectLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonBattleSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonBattleSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonBattleSelectLayer>(this, name, {
        {"onUpdatePushed", &DungeonBattleSelectLayer::onUpdatePushed},
        {"onSearchButtonPushed", &DungeonBattleSelectLayer::onSearchButtonPushed},
    });
}

// Sets up the nodes once the layout has assigned them; each may be absent, so each is tested
// before use. The table gets its data source before the first reload, which finds battles_ empty
// and shows no rows.
void DungeonBattleSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setEnableMenu(true);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonBattleSelectLayer::onBackPushed));
    }
    if (guideBack_ != nullptr) guideBack_->setVisible(false);
    if (tableView_ == nullptr) return;
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    reloadTable();
    tableView_->setTouchEnabled(true);
    tableView_->setVisible(true);
    // The layout's own height is read here, before setTableHeight ever changes it. The tall height
    // adds the room the guide would take: a table of 600 with a guide of 50 gives 650.
    plainTableHeight_ = tableView_->getViewSize().height;
    tallTableHeight_ = plainTableHeight_ + (guideBack_ != nullptr ? guideBack_->getContentSize().height : 0);
}

// --- The list ---------------------------------------------------------------------------------

void DungeonBattleSelectLayer::onEnter() {
    QVLayer::onEnter();
    // Entering again with a list already loaded keeps that list and sends nothing; only an empty
    // one is fetched.
    if (battles_.empty()) updateBattle();
}

void DungeonBattleSelectLayer::onExit() {
    listRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

void DungeonBattleSelectLayer::updateBattle() {
    addActivityIndicator(true, false);
    // onExit and onBackPushed clear the delegate, so it has to be set again before each sending or
    // the answer would not arrive here.
    listRequest_->setDelegate(this);
    listRequest_->sendRequest(nullptr, true, true);
}

void DungeonBattleSelectLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // Matches the addActivityIndicator in updateBattle; requestFailed does the same, so either way
    // of ending takes the indicator down.
    removeActivityIndicator(true);
    battles_.clear();
    // Only status 1 counts as success. Any other status and an empty list are treated alike:
    // battles_ is already cleared, so the reload empties the table before the panel opens.
    if (status != 1 || listRequest_->getBattles().empty()) {
        reloadTable();
        openNotFoundPanel();
        return;
    }
    battles_ = listRequest_->getBattles();
    // Comes before the reload, since it may change the table's height and reloadTable places the
    // first row by that height.
    showGuide(listRequest_->getBeginnerModeThreasholdLv());
    reloadTable();
}

void DungeonBattleSelectLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    openNotFoundPanel();
}

// Above the beginners' level the player is told which level the helper battles are for.
void DungeonBattleSelectLayer::showGuide(int thresholdLv) {
    // The threshold itself still counts as beginner: with a threshold of 20, a player at level 20
    // gets the tall table, and one at level 21 gets the guide with "Lv.20以下" and the plain table.
    if (thresholdLv >= DataManager::sharedDataManager()->getPlayer()->getLv()) {
        setTableHeight(tallTableHeight_);
        return;
    }
    if (guideLvLabel_ != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, kGuideFormat, thresholdLv);
        guideLvLabel_->setString(text);
    }
    // A guide already on screen is left as it is, so an update does not make it fade in again.
    if (guideBack_ != nullptr && !guideBack_->isVisible()) {
        guideBack_->setVisible(true);
        guideBack_->setCascadeOpacityEnabled(true);
        guideBack_->setOpacity(0);
        guideBack_->runAction(engine::FadeIn::create(kGuideFadeSeconds));
    }
    setTableHeight(plainTableHeight_);
}

void DungeonBattleSelectLayer::setTableHeight(float height) {
    if (tableView_ != nullptr) tableView_->setViewSize(engine::Size(tableView_->getViewSize().width, height));
}

// A new list is shown from its first row; the table itself keeps the offset of the last one.
void DungeonBattleSelectLayer::reloadTable() {
    if (tableView_ == nullptr) return;
    tableView_->reloadData();
    // The offset is measured from the bottom, so the first row is at the top when the offset is
    // view height minus content height: 1000 of rows in a view of 600 gives -400. It has to follow
    // reloadData, which settles the content height.
    tableView_->setContentOffset(engine::Vec2(0, tableView_->minContainerOffset().y));
    tableView_->updateBouncable();
}

void DungeonBattleSelectLayer::openNotFoundPanel() {
    // The layout's animation manager is kept as this node's user object; without one the cast
    // gives null and no timeline runs.
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager != nullptr) manager->runAnimationsForSequenceNamed(kOpenPopTimeline);
}

void DungeonBattleSelectLayer::onUpdatePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    updateBattle();
}

void DungeonBattleSelectLayer::onSearchButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    updateBattle();
    if (notFoundPanel_ != nullptr) notFoundPanel_->setVisible(false);
}

// --- Rows -------------------------------------------------------------------------------------

const HomeApi::JoinableBattle* DungeonBattleSelectLayer::battleAt(int row) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. The
    // returned pointer points into battles_ and holds only until the list is next cleared or
    // replaced.
    if (row < 0 || row >= static_cast<int>(battles_.size())) return nullptr;
    return &battles_[static_cast<std::size_t>(row)];
}

ssize_t DungeonBattleSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(battles_.size());
}

engine::Size DungeonBattleSelectLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* DungeonBattleSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    const int row = static_cast<int>(idx);
    const HomeApi::JoinableBattle* battle = battleAt(row);
    auto* cell = dynamic_cast<DungeonBattleCellNode*>(table->dequeueCell());
    // The cast gives null both when there is no cell to reuse and when the reused one is a plain
    // cell from the fallback below; in either case a new row is built from the layout.
    if (cell == nullptr) cell = dynamic_cast<DungeonBattleCellNode*>(kiv::createNodeFromCCB(LayoutNames::DungeonBattleCellNode));
    if (cell == nullptr || battle == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no battle row %d", __PRETTY_FUNCTION__, __LINE__, row);
        return engine::TableViewCell::create();
    }
    cell->setBattle(*battle);
    // The row is captured by value and both callbacks are bound on every pass, because a reused
    // cell still carries those of the row it showed before.
    cell->setJoinButtonCallback([this, row] { onJoinButtonPushed(row); });
    cell->setFellowInfoButtonCallback([this, row] { onFellowInfoButtonPushed(row); });
    return cell;
}

// A row's own touch does nothing: its buttons act.
void DungeonBattleSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void DungeonBattleSelectLayer::onJoinButtonPushed(int row) {
    if (battleAt(row) == nullptr) return;
    // The selector given to the outro takes no argument, so the row waits in a member until
    // transitionToUniteEntry looks the battle up again.
    chosenRow_ = row;
    outroWithCallback(this, callfunc_selector(DungeonBattleSelectLayer::transitionToUniteEntry));
}

void DungeonBattleSelectLayer::onFellowInfoButtonPushed(int row) {
    const HomeApi::JoinableBattle* battle = battleAt(row);
    if (battle == nullptr) return;
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile, kTopmostZOrder);
    profile->findUser(battle->hostUserId);
}

// --- Moving on --------------------------------------------------------------------------------

void DungeonBattleSelectLayer::transitionToUniteEntry() {
    const HomeApi::JoinableBattle* battle = battleAt(chosenRow_);
    DungeonUniteEntryLayer* entry = battle != nullptr ? DungeonUniteEntryLayer::createEntryLayer(*battle) : nullptr;
    if (entry == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no unite entry screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    kiv::transitionTo(entry);
}

void DungeonBattleSelectLayer::onBackPushed() {
    // Cleared before the outro starts, so an answer arriving while it plays neither reloads the
    // table nor opens the panel.
    listRequest_->setDelegate(nullptr);
    outroWithCallback(this, callfunc_selector(DungeonBattleSelectLayer::transitionToMenu));
}

// The menu needs no data, so its layout name is enough; the entry screen is built beforehand
// because it has to be given its battle.
void DungeonBattleSelectLayer::transitionToMenu() { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }
