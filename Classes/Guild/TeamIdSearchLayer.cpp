/*
 * Runs one guild search at a time and shows its result in the same screen. A push on the search
 * button locks the screen through isRequestNow_ and the bottom menu, and each answer, good or bad,
 * goes through endRequest before anything else is done with it. A guild found is kept in team_,
 * which the cell's callbacks, the popups and the choice of the closing animation all read. The
 * layout's members must be bound before onNodeLoaded, which hangs the edit box into one of them.
 */
#include "Classes/Guild/TeamIdSearchLayer.h"

#include <cstdio>

#include "Classes/API/TeamSearch.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/GuildScreenFrame.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kEditBoxBackground = "dummy/empty.png";
constexpr const char* kNotFoundTitle = "エラー";
constexpr const char* kNotFoundBody = "ギルドが見つかりませんでした";
constexpr const char* kTeamIdFormat = "ギルドID: %d";

}  // namespace

TeamIdSearchLayer* TeamIdSearchLayer::create() { return engine::create<TeamIdSearchLayer>(); }

TeamIdSearchLayer::TeamIdSearchLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("editBoxNode", editBoxNode_)
        .add("teamInfoNode", teamInfoNode_)
        .add("teamIdLabel", teamIdLabel_);
}

// The request is null if init stopped before making it. The delegate is cleared before the
// release, so a request that something else still holds cannot call back into a destroyed layer.
TeamIdSearchLayer::~TeamIdSearchLayer() {
    if (searchRequest_ == nullptr) return;
    searchRequest_->setDelegate(nullptr);
    searchRequest_->release();
}

bool TeamIdSearchLayer::init() {
    if (!QVLayer::init()) return false;
    // This reference is the one the destructor releases.
    searchRequest_ = new HomeApi::TeamSearch(this);
    return true;
}

std::string TeamIdSearchLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamIdSearchLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamIdSearchLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TeamIdSearchLayer>(this, name, {{"onSearchPushed", &TeamIdSearchLayer::onSearchPushed}});
}

// Runs once the layout's nodes are bound, because the frame needs mainMenu_ and titleHeader and
// the edit box needs editBoxNode_ as its parent.
void TeamIdSearchLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    GuildScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamIdSearchLayer::onBackPushed));
    editBox_ = kiv::createCCEditBox(engine::Size(kEditBoxWidth, kEditBoxHeight), kEditBoxBackground, kEditBoxFontSize);
    if (editBox_ == nullptr || editBoxNode_ == nullptr) return;
    editBox_->setPlaceHolder("");
    editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox_->setInputMode(engine::EditBox::InputMode::NUMERIC);
    editBox_->setMaxLength(kMaxIdLength);
    editBox_->setDelegate(this);
    editBox_->setName("editBox");
    editBoxNode_->addChild(editBox_);
    placeEditBox();
}

// Centres the box on its own size, lowered by kEditBoxDrop: a box of 360 by 64 goes to (180, 24),
// not (180, 32). The editing callbacks call this again, so the box returns to the same place as
// editing begins and when it returns.
void TeamIdSearchLayer::placeEditBox() {
    if (editBox_ == nullptr) return;
    const engine::Size& size = editBox_->getContentSize();
    editBox_->setPosition(engine::Vec2(size.width / 2, size.height / 2 - kEditBoxDrop));
}

void TeamIdSearchLayer::editBoxEditingDidBegin(engine::EditBox*) { placeEditBox(); }

void TeamIdSearchLayer::editBoxReturn(engine::EditBox*) { placeEditBox(); }

// Relies on init having made the request, since there is no null check here.
void TeamIdSearchLayer::onExit() {
    // A late answer reaches nobody.
    searchRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

// --- The search -------------------------------------------------------------------------------

void TeamIdSearchLayer::onSearchPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const std::string text = editBox_ != nullptr ? editBox_->getText() : "";
    if (text.empty()) return;
    addActivityIndicator(true, false);
    isRequestNow_ = true;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    searchRequest_->sendPostTeamSearch(kiv::leadingDecimalInt(text));
}

// Undoes the three steps onSearchPushed takes before sending: the indicator, the flag and the
// bottom menu. Every answer handler must call it, or the search and back buttons stay dead.
void TeamIdSearchLayer::endRequest() {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    isRequestNow_ = false;
    removeActivityIndicator(true);
}

void TeamIdSearchLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    endRequest();
    if (accessor == searchRequest_) searchCompleted(status);
}

// Status -3 reports that there is no such guild and status 1 carries one; any other status leaves
// the screen as it was. The -3 case returns before team_ is touched, so a guild found earlier
// stays shown and usable.
void TeamIdSearchLayer::searchCompleted(int status) {
    if (status == kNoSuchGuild) {
        addPopupLayerAsChild(kNotFoundTitle, kNotFoundBody, kPopupTagDefault);
        return;
    }
    if (status != 1 || teamInfoNode_ == nullptr) return;
    // Deletes the guild of the previous search. The cell can outlive it because setTeamInfo copies
    // the values into labels and keeps no pointer. If the new guild is null, the null checks in
    // the cell callbacks turn their pushes away.
    team_.reset(searchRequest_->getTeam());
    if (team_ == nullptr) return;
    teamInfoNode_->setTeamInfo(team_.get());
    teamInfoNode_->setDelegate(this);
    if (engine::Node* join = teamInfoNode_->getJoinButton()) {
        // Set both ways on each search: hidden for the player's own guild, and shown again when
        // the next search finds another one.
        join->setVisible(!DataManager::sharedDataManager()->isMyTeam(team_->getTeamId()));
    }
    if (teamIdLabel_ != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, kTeamIdFormat, team_->getTeamId());
        teamIdLabel_->setString(text);
    }
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        // Needed for completedAnimationSequenceNamed to hear the end of "ConfirmIn", where the
        // delegate is dropped again.
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(kConfirmIn);
    }
}

void TeamIdSearchLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    endRequest();
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

void TeamIdSearchLayer::requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) {
    endRequest();
    QVLayer::requestFailed(accessor, code, body);
}

// --- The guild found --------------------------------------------------------------------------

void TeamIdSearchLayer::onTeamInfoDetailPushed(TeamInfoCellNode*) {
    if (team_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (TeamInfoPopupLayer* popup = TeamInfoPopupLayer::create(nullptr, team_.get())) addChild(popup);
}

// Policy 1 opens the popup for joining at once, any other value the one for applying.
// TeamInfoCellNode::setTeamInfo picks the button image by the same test, so the two must change
// together.
void TeamIdSearchLayer::onTeamInfoRequestPushed(TeamInfoCellNode*) {
    if (team_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const auto type = team_->getAcceptPolicy() == 1 ? TeamApplyPopupLayer::Join : TeamApplyPopupLayer::Apply;
    if (TeamApplyPopupLayer* popup = TeamApplyPopupLayer::create(this, team_.get(), type)) addChild(popup);
}

void TeamIdSearchLayer::onTeamInfoIconPushed(TeamInfoCellNode*) {
    if (team_ != nullptr) TeamInfoCellNode::showLeaderProfile(this, *team_);
}

// Moves straight away, without the closing animation that the other result handler plays first.
void TeamIdSearchLayer::onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer*) {
    kiv::transitionTo(LayoutNames::TeamSearchLayer);
}

// A joined guild leads to the guild page and a sent application back to the guild search. With any
// other status the screen stays.
void TeamIdSearchLayer::onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer*, int status) {
    if (status == TeamApplyPopupLayer::kJoined) {
        outroWithCallback(this, callfunc_selector(TeamIdSearchLayer::transitionToTeamHome));
    } else if (status == TeamApplyPopupLayer::kApplied) {
        outroWithCallback(this, callfunc_selector(TeamIdSearchLayer::backToMenu));
    }
}

// --- Leaving ----------------------------------------------------------------------------------

void TeamIdSearchLayer::onBackPushed() {
    if (isRequestNow_) return;
    animationWithCallback([this] { backToMenu(); }, team_ != nullptr ? kOutroTimeline : kOutroWithInputBox);
}

// The base class gets the mapped name, while the test below uses the real one, so only the end of
// "ConfirmIn" drops the delegate here.
void TeamIdSearchLayer::completedAnimationSequenceNamed(const std::string& name) {
    // "OutroWithInputBox" ends as "Outro" does: input on, the delegate dropped, the move run.
    QVLayer::completedAnimationSequenceNamed(name == kOutroWithInputBox ? kOutroTimeline : name);
    if (name != kConfirmIn) return;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
}

// Goes to the guild search in spite of its name; both the back button and a sent application end
// here.
void TeamIdSearchLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamSearchLayer); }

void TeamIdSearchLayer::transitionToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
