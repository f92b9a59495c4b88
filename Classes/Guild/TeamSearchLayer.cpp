/*
 * Runs the guild search screen: entering it sends two requests, and the view is first filled when
 * both have been answered. The answers go into two owning lists, found and applied guilds;
 * getListedTeams derives the current tab's rows from them on each call, and the table callbacks
 * and row handlers work from that same result. A change to a list or to the tab therefore has to
 * be followed by updateView, which reloads the table. The condition box changes only the pickers
 * until its OK sends a new find. Results of the join popup edit the applied list or leave the
 * screen.
 */
#include "Classes/Guild/TeamSearchLayer.h"

#include <algorithm>

#include "Classes/API/TeamFind.h"
#include "Classes/API/TeamMyApply.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/GuildScreenFrame.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamCondition.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

// Serves twice: as the first argument of each find, and as the accept policy with which a row
// offers Join instead of Apply.
constexpr int kJoinsAtOnce = 1;
constexpr int kNewestFirst = 1;
// The picker numbers are positions in the list the constructor gives to pickers_. If one order
// changes without the other, sendFind passes, for example, a play time where the minimum level
// belongs.
constexpr int kMinLevelPicker = 0;
constexpr int kAtmosphere1Picker = 1;
constexpr int kAtmosphere2Picker = 2;
constexpr int kPlayTimePicker = 3;
constexpr int kOrderPicker = 4;

// Needs a loaded player with a team object, since both are dereferenced directly.
int ownTeamId() { return DataManager::sharedDataManager()->getPlayer()->team->getTeamId(); }

// Takes over the raw pointers: the returned unique_ptrs delete the teams, so nothing else may
// delete them. Assigning the result to a list also deletes the teams that list held before.
std::vector<std::unique_ptr<Team>> owned(const std::vector<Team*>& teams) {
    std::vector<std::unique_ptr<Team>> result;
    for (Team* team : teams) result.emplace_back(team);
    return result;
}

}  // namespace

TeamSearchLayer* TeamSearchLayer::create() { return engine::create<TeamSearchLayer>(); }

TeamSearchLayer::TeamSearchLayer()
    : pickers_(this, {{TeamCondition::getMinLevelTexts(), TeamCondition::getMinLevelParamArray()},
                      {TeamCondition::getAtmosphere1Texts(), TeamCondition::getAtmosphere1ParamArray()},
                      {TeamCondition::getAtmosphere2Texts(), TeamCondition::getAtmosphere2ParamArray()},
                      {TeamCondition::getPlayTimeTexts(), TeamCondition::getPlayTimeParamArray()},
                      {TeamCondition::getOrderByTexts(), TeamCondition::getOrderByParamArray()}}) {
    // The binder gets the fields while they are still null and fills them by name when the layout
    // is read, so the strings have to match the layout's member names.
    members_.add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader)
        .add("noTeamLabel", noTeamLabel_)
        .add("conditionPopup", conditionPopup_)
        .add("swallowLayer", swallowLayer_)
        .add("searchTabButton", searchTabButton_)
        .add("applyListTabButton", applyListTabButton_);
    // Registers picker0 to picker4, one button for each condition.
    for (int i = 0; i < kPickerCount; ++i) members_.add("picker" + std::to_string(i), pickers_.button(i));
}

TeamSearchLayer::~TeamSearchLayer() {
    // The two requests have different types; the casts to their common base let one loop handle
    // both.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(findRequest_),
                                     static_cast<HomeApiAccessor*>(myApplyRequest_)}) {
        // Both pointers are still null when init stopped at the base class.
        if (request == nullptr) continue;
        // release gives up only this screen's reference. A request that something else still holds
        // must not keep a pointer to the destroyed screen, so the delegate goes first.
        request->setDelegate(nullptr);
        request->release();
    }
}

bool TeamSearchLayer::init() {
    if (!QVLayer::init()) return false;
    findRequest_ = new HomeApi::TeamFind(this);
    myApplyRequest_ = new HomeApi::TeamMyApply(this);
    return true;
}

std::string TeamSearchLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamSearchLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamSearchLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Names are looked up only when the layout targets this screen; otherwise the empty function
    // means there is no handler here.
    if (target != this) return {};
    return kiv::controlHandler<TeamSearchLayer>(this, name,
                                                {{"onIdSearchPushed", &TeamSearchLayer::onIdSearchPushed},
                                                 {"onSearchConditionPushed", &TeamSearchLayer::onSearchConditionPushed},
                                                 {"onPostTeamPushed", &TeamSearchLayer::onPostTeamPushed},
                                                 {"onConditionCancelPushed", &TeamSearchLayer::onConditionCancelPushed},
                                                 {"onConditionOkPushed", &TeamSearchLayer::onConditionOkPushed},
                                                 {"onSpinnerPushed", &TeamSearchLayer::onSpinnerPushed},
                                                 {"onTabPushed", &TeamSearchLayer::onTabPushed}});
}

void TeamSearchLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (scrollView_ != nullptr) {
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
        // The list stays untouchable until both first answers are in; requestCompleted turns touch
        // on again.
        scrollView_->setTouchEnabled(false);
        scrollView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    }
    GuildScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamSearchLayer::onBackPushed));
    for (int i = 0; i < kPickerCount; ++i) pickers_.select(i, 0);
    tab_ = Results;
    // A disabled tab button marks the current tab, here the results.
    if (searchTabButton_ != nullptr) searchTabButton_->setEnabled(false);
    if (swallowLayer_ != nullptr) {
        // Taps outside conditionPopup_ are reported even while the box is closed, which is why
        // onOutsideOfPopupPushed checks its visibility.
        swallowLayer_->setTouchOutsideOfNodeCallback(this, conditionPopup_, this,
                                                     callfunc_selector(TeamSearchLayer::onOutsideOfPopupPushed));
    }
}

// --- Requests ---------------------------------------------------------------------------------

void TeamSearchLayer::onEnter() {
    QVLayer::onEnter();
    // The first search does not read the pickers: it asks for the newest guilds and passes 0 for
    // level, both atmospheres and play time.
    findRequest_->sendPostTeamFind(kJoinsAtOnce, kNewestFirst, true, 0, 0, 0, 0);
    addActivityIndicator(true, true);
    // The menu stays locked while the requests run; requestCompleted unlocks it after both
    // answers, requestFailed at once.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    myApplyRequest_->sendRequest(nullptr, true, true);
}

void TeamSearchLayer::onExit() {
    // Late answers reach nobody.
    findRequest_->setDelegate(nullptr);
    myApplyRequest_->setDelegate(nullptr);
    // The pickers were constructed with this screen as well, so they are detached along with the
    // requests before the base class exits.
    pickers_.detach();
    QVLayer::onExit();
}

// Both requests report here and are told apart by their address. The first answer only stores its
// data; the second unlocks the screen and draws it. The answered flags are never reset, so after
// that first round the answer to a new search passes the check alone and refreshes the view at
// once.
void TeamSearchLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (accessor == findRequest_) findCompleted(status);
    if (accessor == myApplyRequest_) myApplyCompleted(status);
    if (!findAnswered_ || !myApplyAnswered_) return;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    removeActivityIndicator(true);
    updateView();
    if (scrollView_ != nullptr) scrollView_->setTouchEnabled(true);
}

void TeamSearchLayer::findCompleted(int status) {
    // Set for a status other than 1 too: such an answer keeps the old list but still counts,
    // otherwise the indicator would stay and the menu would remain locked.
    findAnswered_ = true;
    // The player's own guild is left out of the results.
    if (status == 1) foundTeams_ = owned(findRequest_->getTeamsExceptSpecified(ownTeamId()));
}

void TeamSearchLayer::myApplyCompleted(int status) {
    myApplyAnswered_ = true;
    if (status == 1) appliedTeams_ = owned(myApplyRequest_->getTeams());
}

// A failure does not set the request's answered flag. In the first round the other request's
// answer therefore does not draw the view by itself; the failed one has to complete as well.
void TeamSearchLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

void TeamSearchLayer::sendFind() {
    // Reads the chosen values of the five pickers at the moment of sending. The order comes second
    // in the call although its picker is the last one.
    findRequest_->sendPostTeamFind(kJoinsAtOnce, pickers_.selectedValue(kOrderPicker), true,
                                   pickers_.selectedValue(kMinLevelPicker), pickers_.selectedValue(kAtmosphere1Picker),
                                   pickers_.selectedValue(kAtmosphere2Picker), pickers_.selectedValue(kPlayTimePicker));
    addActivityIndicator(true, true);
}

// --- The lists --------------------------------------------------------------------------------

bool TeamSearchLayer::isApplyedTeam(int teamId) const {
    return std::any_of(appliedTeams_.begin(), appliedTeams_.end(),
                       [teamId](const std::unique_ptr<Team>& team) { return team->getTeamId() == teamId; });
}

// The pointers are borrowed from the owning lists and are valid only until those change. Results
// skip guilds already applied to: with 10, 11 and 12 found and 11 applied to, the rows are 10 and
// 12, so row 1 is guild 12 and not the second entry of foundTeams_.
std::vector<Team*> TeamSearchLayer::getListedTeams() const {
    std::vector<Team*> listed;
    if (tab_ == Applications) {
        for (const auto& team : appliedTeams_) listed.push_back(team.get());
        return listed;
    }
    for (const auto& team : foundTeams_) {
        if (!isApplyedTeam(team->getTeamId())) listed.push_back(team.get());
    }
    return listed;
}

// Both tabs are enabled first and the current one is then disabled, so the previous tab becomes
// tappable again. showApplyTab comes last because it may disable the applications tab once more,
// which the enabling above would otherwise undo.
void TeamSearchLayer::updateView() {
    if (searchTabButton_ != nullptr) searchTabButton_->setEnabled(true);
    if (applyListTabButton_ != nullptr) applyListTabButton_->setEnabled(true);
    if (noTeamLabel_ != nullptr) noTeamLabel_->setVisible(getListedTeams().empty());
    engine::ControlButton* current = tab_ == Results ? searchTabButton_ : applyListTabButton_;
    if (current != nullptr) current->setEnabled(false);
    if (scrollView_ != nullptr) scrollView_->reloadData();
    showApplyTab();
}

void TeamSearchLayer::showApplyTab() {
    if (applyListTabButton_ == nullptr) return;
    // The applications tab is disabled in two cases that must look different: as the current tab
    // it keeps the normal image, and with nothing applied to it turns grey. After the last
    // application is withdrawn on that tab, it is still current and so stays normal.
    const bool usable = tab_ == Applications || !appliedTeams_.empty();
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(usable ? kApplyTabImage : kApplyTabGreyImage)) {
        applyListTabButton_->setBackgroundSpriteFrameForState(frame, engine::Control::State::DISABLED);
    }
    if (!usable) applyListTabButton_->setEnabled(false);
}

ssize_t TeamSearchLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(getListedTeams().size());
}

engine::TableViewCell* TeamSearchLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // The cast gives null both when no cell is free for reuse and when the free one is of another
    // type; either way a new cell is loaded from the layout.
    auto* cell = dynamic_cast<TeamInfoCellNode*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<TeamInfoCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamInfoCellNode));
    // The table still gets a cell, though a blank one, when the layout cannot be loaded.
    if (cell == nullptr) return engine::TableViewCell::create();
    cell->setDelegate(this);
    const std::vector<Team*> listed = getListedTeams();
    if (idx >= 0 && idx < static_cast<ssize_t>(listed.size())) cell->setTeamInfo(listed[static_cast<std::size_t>(idx)]);
    // Comes after setTeamInfo, so that the row's button ends up as Withdraw on this tab.
    if (tab_ == Applications) cell->setRequestButton(TeamInfoCellNode::Withdraw);
    return cell;
}

engine::Size TeamSearchLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

// Maps a row back to its guild through the same filtered list that filled it. A null cell or an
// index outside the list gives null, and the row handlers then do nothing.
Team* TeamSearchLayer::teamOfCell(TeamInfoCellNode* cell) const {
    const std::vector<Team*> listed = getListedTeams();
    const ssize_t idx = cell != nullptr ? cell->getIdx() : -1;
    return idx >= 0 && idx < static_cast<ssize_t>(listed.size()) ? listed[static_cast<std::size_t>(idx)] : nullptr;
}

void TeamSearchLayer::onTabPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // A sender other than the applications button selects the results.
    tab_ = sender == applyListTabButton_ ? Applications : Results;
    updateView();
}

// --- Conditions -------------------------------------------------------------------------------

void TeamSearchLayer::onSearchConditionPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kConditionBoxIn);
}

void TeamSearchLayer::onSpinnerPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    pickers_.show(sender);
}

// The index names only the chosen row; which picker it belongs to depends on the preceding show in
// onSpinnerPushed.
void TeamSearchLayer::onPickerSelected(int index) { pickers_.choose(index); }

void TeamSearchLayer::onConditionCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    playAnimation(kConditionBoxOut);
}

void TeamSearchLayer::onConditionOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kConditionBoxOut);
    // The search starts while the box is still closing; it does not wait for the timeline.
    sendFind();
}

void TeamSearchLayer::onOutsideOfPopupPushed() {
    // Without these checks a tap anywhere would play the closing timeline while the box is hidden,
    // or interrupt its opening.
    if (isTimelineRunning() || conditionPopup_ == nullptr || !conditionPopup_->isVisible()) return;
    playAnimation(kConditionBoxOut);
}

bool TeamSearchLayer::isTimelineRunning() const {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    return manager != nullptr && !manager->getRunningSequenceName().empty();
}

void TeamSearchLayer::playAnimation(const char* name) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr) return;
    manager->setDelegate(this);
    // If the layout lacks the timeline, its end is reported directly, so the delegate set above is
    // cleared in the same way as after a real run.
    if (!manager->runAnimationsForSequenceNamed(name)) completedAnimationSequenceNamed(name);
}

void TeamSearchLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    // Only the two condition box timelines give up the delegate here; for other names it is left
    // as it is.
    if (name == kConditionBoxIn || name == kConditionBoxOut) {
        if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    }
}

// --- Rows and the join popup ------------------------------------------------------------------

void TeamSearchLayer::onTeamInfoRequestPushed(TeamInfoCellNode* cell) {
    Team* team = teamOfCell(cell);
    if (team == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    selectedRow_ = static_cast<int>(cell->getIdx());
    TeamApplyPopupLayer::RequestType type = TeamApplyPopupLayer::Join;
    // An existing application is checked first, so it offers cancelling whatever the guild's
    // policy is. Otherwise policy 1 gives Join and another value gives Apply.
    if (isApplyedTeam(team->getTeamId())) {
        type = TeamApplyPopupLayer::CancelApply;
    } else if (team->getAcceptPolicy() != kJoinsAtOnce) {
        type = TeamApplyPopupLayer::Apply;
    }
    if (TeamApplyPopupLayer* popup = TeamApplyPopupLayer::create(this, team, type)) addChild(popup);
}

void TeamSearchLayer::onTeamInfoDetailPushed(TeamInfoCellNode* cell) {
    Team* team = teamOfCell(cell);
    if (team == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    selectedRow_ = static_cast<int>(cell->getIdx());
    if (TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team)) addChild(popup);
}

void TeamSearchLayer::onTeamInfoIconPushed(TeamInfoCellNode* cell) {
    if (Team* team = teamOfCell(cell)) TeamInfoCellNode::showLeaderProfile(this, *team);
}

void TeamSearchLayer::onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    Team* team = popup != nullptr ? popup->getTeam() : nullptr;
    if (team == nullptr) return;
    // Copied out first, because the erase below may delete the team that the popup refers to.
    const int teamId = team->getTeamId();
    // The popup reports kJoined for a withdrawal too; the applied list tells the two apart. For
    // guild 11 it means joined if 11 is not in the list, and withdrawn if it is.
    if (status == TeamApplyPopupLayer::kJoined && !isApplyedTeam(teamId)) {
        leaveFor(callfunc_selector(TeamSearchLayer::transitionToTeamHome));
    } else if (status == TeamApplyPopupLayer::kJoined) {
        // The application was withdrawn.
        std::erase_if(appliedTeams_, [teamId](const std::unique_ptr<Team>& applied) { return applied->getTeamId() == teamId; });
        updateView();
    } else if (status == TeamApplyPopupLayer::kApplied && !isApplyedTeam(teamId)) {
        // The applied list needs its own copy, since foundTeams_ goes on owning and will delete
        // the original. That original stays in place but is filtered out, so the guild reappears
        // in the results after a withdrawal.
        appliedTeams_.push_back(std::make_unique<Team>(*team));
        updateView();
    }
}

// The lists are already updated by onTeamApplyPopupResultInfoPushed, so nothing is left to do
// here.
void TeamSearchLayer::onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer*) {}

// --- Leaving ----------------------------------------------------------------------------------

void TeamSearchLayer::leaveFor(engine::SEL_CallFunc step) { outroWithCallback(this, step); }

void TeamSearchLayer::onIdSearchPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    leaveFor(callfunc_selector(TeamSearchLayer::transitionToIdSearch));
}

void TeamSearchLayer::onPostTeamPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    leaveFor(callfunc_selector(TeamSearchLayer::transitionToEditCondition));
}

void TeamSearchLayer::onBackPushed() { leaveFor(callfunc_selector(TeamSearchLayer::backToMenu)); }

void TeamSearchLayer::transitionToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
void TeamSearchLayer::transitionToIdSearch() { kiv::transitionTo(LayoutNames::TeamIdSearchLayer); }
void TeamSearchLayer::transitionToEditCondition() { kiv::transitionTo(LayoutNames::TeamEditConditionLayer); }
void TeamSearchLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamSearchTopLayer); }
