/*
 * Lists the fellows of a battle and lets the player open a profile, choose an MVP or scout a
 * fellow before moving on through ResultExit. Loading the layout binds the widgets and wires the
 * rows; setResult and setFellows must come after that, since they write directly into the bound
 * widgets. Row callbacks carry only a row number, which fellowAt turns into an entry of fellows_
 * when the button is pressed. The MVP request answers through requestCompleted or requestFailed,
 * and both take away the activity indicator put up on sending.
 */
#include "Classes/BattleResult/DungeonFellowsLayer.h"

#include "Classes/API/BattleMVP.h"
#include "Classes/BattleResult/DungeonFellowNode.h"
#include "Classes/BattleResult/ResultExit.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "協力してくれたプレイヤー";
// The friendStatus value that marks a guild mate: the row shows the team icon, and the friend
// points appear in the guild frame.
constexpr int kGuildMate = 1;

}  // namespace

DungeonFellowsLayer* DungeonFellowsLayer::create() { return engine::create<DungeonFellowsLayer>(); }

DungeonFellowsLayer::DungeonFellowsLayer() {
    // Friend points have two label and frame pairs. setResult fills both labels, and setFellows
    // later picks the frame to show.
    members_.add("mainStatusBar", mainStatusBar_)
        .add("pointSum", pointSum_)
        .add("nextButton", nextButton_)
        .add("titleHeader", titleHeader)
        .add("fellow1", rows_[0])
        .add("fellow2", rows_[1])
        .add("fellow3", rows_[2])
        .add("friendPointLabel", friendPointLabel_)
        .add("friendPointFrame", friendPointFrame_)
        .add("friendPointLabelWithGuild", friendPointLabelWithGuild_)
        .add("friendPointFrameWithGuild", friendPointFrameWithGuild_);
}

bool DungeonFellowsLayer::init() {
    if (!QVLayer::init()) return false;
    // Made only after the base init succeeded, with this layer as delegate. The layer owns the
    // reference from new and gives it up in the destructor.
    mvpRequest_ = new HomeApi::BattleMVP(this);
    return true;
}

DungeonFellowsLayer::~DungeonFellowsLayer() {
    if (scoutedPlayer_ != nullptr) scoutedPlayer_->release();
    if (mvpRequest_ == nullptr) return;
    // The delegate is cleared before the release: if something else still holds the request, a
    // late answer must not reach a destroyed layer.
    mvpRequest_->setDelegate(nullptr);
    mvpRequest_->release();
}

std::string DungeonFellowsLayer::getPageTitle() { return kPageTitle; }

bool DungeonFellowsLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target != this) return false;
    // The bottom menu is optional in this layout, so it is bound outside the checked table.
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    return members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> DungeonFellowsLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                      const std::string& name) {
    if (target != this) return {};
    if (name == "onNextPushed") return [this](engine::Ref* sender) { onNextPushed(sender); };
    if (name == "onWhatsMVPButtonPushed") return [this](engine::Ref* sender) { onWhatsMVPButtonPushed(sender); };
    return {};
}

// The next button is resolved here as well as among the menu items, so the layout may use either
// kind of button for it.
std::function<void(engine::Ref*, engine::Control::EventType)> DungeonFellowsLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onNextPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType) { onNextPushed(sender); };
}

void DungeonFellowsLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The bottom menu and the status bar are switched off, so the player goes on through the next
    // button.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(false);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    for (std::size_t i = 0; i < kRowCount; ++i) {
        DungeonFellowNode* row = rows_[i];
        if (row == nullptr) continue;
        const int index = static_cast<int>(i);
        row->setIndex(index);
        // The index is captured by value, so each row keeps its own number: the third row always
        // reports 2. Capturing the loop's variable by reference would leave it dangling once the
        // loop ends.
        row->setIconPushCallback([this, index] { onInfoButtonPushed(index); });
        row->setScoutPushCallback([this, index] { onScoutButtonPushed(index); });
        row->setMVPPushCallback([this, index] { onMVPButtonPushed(index); });
    }
}

// The result is copied because transitionToNext needs it after the outro, and battleId_ goes out
// with the MVP choice. Both friend point labels get the same number, as the frame to show is not
// known until setFellows.
void DungeonFellowsLayer::setResult(const kiv::battle::Result& result) {
    result_ = result;
    battleId_ = result.battleId;
    special_ = result.isSpecialArea;
    for (engine::Label* label : {friendPointLabel_, friendPointLabelWithGuild_}) {
        if (label != nullptr) label->setString(std::to_string(result.friendPoint));
    }
}

void DungeonFellowsLayer::setFellows(const std::vector<kiv::Fellow>& fellows) {
    fellows_ = fellows;
    // The player and the team must already be loaded, because both are dereferenced here.
    const Team& guild = *DataManager::sharedDataManager()->getPlayer()->team;
    bool guildMateShown = false;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        DungeonFellowNode* row = rows_[i];
        if (row == nullptr) continue;
        // With two fellows, rows 0 and 1 are shown and row 2 is hidden. Fellows beyond the last
        // row stay in fellows_ but are not displayed.
        row->setVisible(i < fellows_.size());
        if (i >= fellows_.size()) continue;
        const kiv::Fellow& fellow = fellows_[i];
        const bool guildMate = fellow.friendStatus == kGuildMate;
        guildMateShown = guildMateShown || guildMate;
        row->setFellowInfo(fellow);
        row->setTeamIconVisible(guildMate);
        DungeonFellowNode::ScoutButtonStatus status = DungeonFellowNode::Enabled;
        // The order of these tests matters. A fellow already scouted shows as Scouted even to a
        // player who is not the leader. Next, the button is hidden for guild members and for
        // players who do not lead the guild. Only then does the guild's size count: for a leader,
        // 30 of 30 members gives EnabledFull and 29 of 30 gives Enabled.
        if (fellow.scouted) {
            status = DungeonFellowNode::Scouted;
        } else if (guild.isMember(fellow.userId) || guildMate || !guild.isLeader()) {
            status = DungeonFellowNode::Hidden;
        } else if (guild.getMemberCount() >= guild.getMaxMemberCount()) {
            status = DungeonFellowNode::EnabledFull;
        }
        row->setScoutButtonStatus(status);
    }
    // One guild mate among the displayed rows is enough to choose the guild frame; the two frames
    // are given opposite visibility.
    if (friendPointFrameWithGuild_ != nullptr) friendPointFrameWithGuild_->setVisible(guildMateShown);
    if (friendPointFrame_ != nullptr) friendPointFrame_->setVisible(!guildMateShown);
}

// Null for a row without a fellow. The pointer leads into fellows_, so it must not be kept across
// a call to setFellows.
const kiv::Fellow* DungeonFellowsLayer::fellowAt(int row) const {
    if (row < 0 || row >= static_cast<int>(fellows_.size())) return nullptr;
    return &fellows_[static_cast<std::size_t>(row)];
}

void DungeonFellowsLayer::onInfoButtonPushed(int row) {
    const kiv::Fellow* fellow = fellowAt(row);
    if (fellow == nullptr) return;
    // The cast gives null both when no node was made and when the layout's root is of another
    // type; in either case no popup opens.
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile, kTopmostZOrder);
    profile->findUser(fellow->userId);
}

void DungeonFellowsLayer::onMVPButtonPushed(int row) {
    const kiv::Fellow* fellow = fellowAt(row);
    if (fellow == nullptr) return;
    // The indicator stays up until one of the two answer methods removes it, so each way a request
    // can end has to do so.
    addActivityIndicator(true, false);
    mvpRequest_->send(fellow->userId, battleId_);
}

void DungeonFellowsLayer::requestCompleted(HomeApiAccessor*, int status) {
    removeActivityIndicator(true);
    // A completed request can still carry a refusal: a status below 1, such as 0, is shown as an
    // error. The MVP buttons stay as they are, so the player can choose again.
    if (status < 1) {
        addPopupLayerAsChild(kErrorTitle, "エラー " + std::to_string(status), kPopupTagDefault);
        return;
    }
    addPopupLayerAsChild(kMvpTitle, kMvpChosen, kPopupTagDefault);
    // One MVP is chosen per battle, so success disables the button in every row, not just the one
    // pressed.
    for (DungeonFellowNode* row : rows_) {
        if (row != nullptr) row->setMVPButtonEnabled(false);
    }
}

// The request itself failed. The MVP buttons are left untouched, which lets the player try again.
void DungeonFellowsLayer::requestFailed(HomeApiAccessor*, int code) {
    removeActivityIndicator(true);
    addPopupLayerAsChild(kErrorTitle, "エラー " + std::to_string(code), kPopupTagDefault);
}

void DungeonFellowsLayer::onWhatsMVPButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (PopupLayer* popup = PopupLayer::create(nullptr, kWhatsMvpTitle, kWhatsMvpBody)) addChild(popup, kTopmostZOrder);
}

void DungeonFellowsLayer::onScoutButtonPushed(int row) {
    const kiv::Fellow* fellow = fellowAt(row);
    if (fellow == nullptr) return;
    Player* player = playerFromFellow(*fellow);
    // The callback captures the row number rather than the fellow pointer, which would not survive
    // a change of fellows_. It updates the row's button only; the scouted flag in fellows_ stays
    // as received.
    ScoutPopupLayer* popup = ScoutPopupLayer::create(player, [this, row] {
        if (DungeonFellowNode* scouted = rows_[static_cast<std::size_t>(row)]) {
            scouted->setScoutButtonStatus(DungeonFellowNode::Scouted);
        }
    });
    if (popup == nullptr) return;
    // The popup does not own the player it shows: this screen keeps it while the popup is open.
    player->retain();
    // The player of an earlier popup is released only when the next one takes its place, so one at
    // most is held here; the destructor releases the last.
    if (scoutedPlayer_ != nullptr) scoutedPlayer_->release();
    scoutedPlayer_ = player;
    addChild(popup, kTopmostZOrder);
}

// Builds a Player from the fellow's data, because the scout popup takes a Player and not a Fellow.
Player* DungeonFellowsLayer::playerFromFellow(const kiv::Fellow& fellow) {
    Player* player = Player::create();
    player->setName(fellow.name);
    player->setPlayerId(fellow.userId);
    player->setLv(fellow.lv);
    std::vector<kiv::Kiv*> units;
    for (const kiv::FellowKiv& unit : fellow.deckKivs) {
        kiv::Kiv* made = kiv::Kiv::createWithLv(unit.id, unit.lv, unit.skillLv, unit.actionXp, unit.characterId);
        // A unit that cannot be made is skipped, so the list may be shorter than the fellow's
        // deck.
        if (made == nullptr) continue;
        made->retain();
        units.push_back(made);
    }
    player->setKivs(units);
    // The avatar is the first deck unit, the same one the row's icon shows. With an empty deck no
    // avatar is set here.
    if (!fellow.deckKivs.empty()) player->setAvatarKivId(fellow.deckKivs.front().id);
    player->setDeckAtIndex({0, 1, 2, 3, 4, 5}, 0);
    // Deck 0 is the only one filled here, so it is also made the current one.
    player->setCurrentDeckIndex(0);
    player->setComment(fellow.comment);
    player->setPower(fellow.power);
    player->setProfileTeamScale(fellow.profileTeamScale);
    player->setProfileAtmosphere1(fellow.profileAtmosphere1);
    player->setProfileAtmosphere2(fellow.profileAtmosphere2);
    player->setProfilePlaytime(fellow.profilePlaytime);
    player->setLastLogin(fellow.lastPlayAt);
    player->team->name = fellow.teamName;
    return player;
}

void DungeonFellowsLayer::onNextPushed(engine::Ref*) {
    // Set on the first press and not cleared in this method, so further taps during the outro
    // cannot start it again and leave the screen twice.
    if (leaving_) return;
    leaving_ = true;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, callfunc_selector(DungeonFellowsLayer::transitionToNext));
}

// Called back by the outro, long after setResult returned, hence the layer's own copy of the
// result.
void DungeonFellowsLayer::transitionToNext() { ResultExit::leave(result_); }
