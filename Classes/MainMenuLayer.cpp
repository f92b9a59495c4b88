/*
 * Binds the bottom menu's nodes from the layout, keeps its badges current and turns a tap into a
 * screen change. Taps from the six entries meet in mainMenuTransition, which finds the entry in
 * kEntries by its sender, lets the outro doer play first if one is set, and ends in
 * transitionOrRelogin. The number in MenuName, the row in kEntries and the slot in items_ are the
 * same index throughout. Badges are filled on load; afterwards a one-second timer refreshes the
 * battle badge and a notification the applicant badge, both tied to onEnter and onExit.
 */
#include "Classes/MainMenuLayer.h"

#include <algorithm>

#include "Classes/BadgeNode.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/JoinableBattleObserver.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/OutroDoer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/MainMenu/MainMenuLayer";
constexpr const char* kBattleBadgeKey = "updateJoinableBattleBadge";

// The entries in the order the menu searches them, with their member names and moves.
struct Entry {
    const char* member;
    engine::SEL_CallFunc transition;
    MainMenuLayer::MenuName name;
};

// Row order must equal the MenuName values, since items_ is filled by row and read by name. With
// two rows swapped, getMenuItem would return another entry's item.
const Entry kEntries[] = {
    {"friendMenuItem", callfunc_selector(MainMenuLayer::transitionToHome), MainMenuLayer::Home},
    {"dungeonMenuItem", callfunc_selector(MainMenuLayer::transitionToDungeon), MainMenuLayer::Dungeon},
    {"monsterMenuItem", callfunc_selector(MainMenuLayer::transitionToMonster), MainMenuLayer::Monster},
    {"teamMenuItem", callfunc_selector(MainMenuLayer::transitionToTeamMenu), MainMenuLayer::Team},
    {"gachaMenuItem", callfunc_selector(MainMenuLayer::transitionToGacha), MainMenuLayer::Gacha},
    {"othersMenuItem", callfunc_selector(MainMenuLayer::transitionToOthersMenu), MainMenuLayer::Others},
};

// The order carries no meaning: the names share one handler, which tells the entries apart by
// sender.
const char* const kItemSelectors[] = {"selectFriend", "selectDungeon", "selectMonster",
                                      "selectTeam",   "selectGacha",   "selectOthers"};

bool isGuildLeader() {
    const Team* team = DataManager::sharedDataManager()->getPlayer()->team.get();
    return team != nullptr && team->isBelong() && team->isLeader();
}

}  // namespace

MainMenuLayer* MainMenuLayer::create() { return engine::create<MainMenuLayer>(); }

// Out-of-range names are clamped, so 7 gives slot 5 and -1 gives slot 0. The result is still null
// when the layout had no such item.
MainMenuItem* MainMenuLayer::getMenuItem(MenuName name) const {
    return items_[static_cast<std::size_t>(std::clamp(static_cast<int>(name), 0, kEntryCount - 1))];
}

// --- Layout binding -----------------------------------------------------------------------------

bool MainMenuLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(menu_, node);
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (memberName == kEntries[i].member) return kiv::assignMember(items_[i], node);
    }
    if (memberName == "gachaBadge") return kiv::assignMember(gachaBadge_, node);
    if (memberName == "teamApplyBadge") return kiv::assignMember(teamApplyBadge_, node);
    if (memberName == "dungeonBadge") return kiv::assignMember(dungeonBadge_, node);
    if (memberName == "chatBar") return kiv::assignMember(chatBar_, node);
    return false;
}

std::function<void(engine::Ref*)> MainMenuLayer::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    for (const char* selector : kItemSelectors) {
        if (name == selector) return [this](engine::Ref* sender) { mainMenuTransition(sender); };
    }
    return {};
}

void MainMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, menu_, "mainMenu");
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, items_[i], kEntries[i].member);
    }
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, gachaBadge_, "gachaBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, teamApplyBadge_, "teamApplyBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, dungeonBadge_, "dungeonBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, chatBar_, "chatBar");
    // Fills the badges now that their nodes are bound; the gacha badge gets no later refresh from
    // this class.
    updateGachaBadge();
    updateTeamApplyBadge();
    updateJoinableBattleBadge(0);
}

// --- Selection and enabling ---------------------------------------------------------------------

void MainMenuLayer::setSelectedMenu(MenuName name) {
    selectedMenu_ = name;
    MainMenuItem* item = getMenuItem(name);
    if (item == nullptr) return;
    item->selected();
    item->setStickySelected(true);
}

void MainMenuLayer::setUpForPageOfHome(OutroDoer* page) {
    setSelectedMenu(Home);
    setSelectedMenuEnabled(true);
    setOutroDoer(page);
}

void MainMenuLayer::setUpForAdventurePage(OutroDoer* page) {
    setSelectedMenu(Dungeon);
    setSelectedMenuEnabled(true);
    setOutroDoer(page);
}

void MainMenuLayer::enableMenu(int name, bool enable) {
    // A name outside 0 to 5 or a missing item returns before the shared selectedMenuEnabled_ is
    // touched.
    if (name < 0 || name >= kEntryCount) return;
    MainMenuItem* item = items_[static_cast<std::size_t>(name)];
    if (item == nullptr) return;
    selectedMenuEnabled_ = enable;
    item->selected();
    item->setStickySelected(false);
    item->setEnabled(enable);
}

void MainMenuLayer::setEnableMenu(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, enabled ? 1 : 0);
    if (menu_ != nullptr) menu_->setEnabled(enabled);
    setEnableAllMenuItems(enabled);
}

void MainMenuLayer::setEnableAllMenuItems(bool enabled) {
    // Handled before the menu_ test, so the chat bar follows even in a layout without a menu node.
    if (chatBar_ != nullptr) {
        chatBar_->setEnableChatBar(enabled);
        chatBar_->setTransitionToPartyRoomEnabled(enabled);
    }
    if (menu_ == nullptr) return;
    for (engine::Node* child : menu_->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) item->setEnabled(enabled);
    }
}

// --- Moving on ----------------------------------------------------------------------------------

void MainMenuLayer::mainMenuTransition(engine::Ref* sender) {
    const Entry* entry = nullptr;
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        // The null test matters because an unbound slot in items_ is null too and would match a
        // null sender.
        if (sender != nullptr && sender == items_[i]) entry = &kEntries[i];
    }
    if (entry == nullptr) return;
    // Stops a tap on the current screen's entry from reloading that screen, unless the screen
    // allowed it.
    if (!selectedMenuEnabled_ && entry->name == selectedMenu_) return;
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, entry->member);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // With a doer the transition is left to the outro's callback, on this menu; without one it
    // runs here.
    if (outroDoer_ != nullptr) {
        outroDoer_->outroWithCallback(this, entry->transition);
    } else {
        (this->*(entry->transition))();
    }
    // Reached even when the transition already ran above, so it must leave this menu alive. The
    // chosen entry is then disabled against a second tap, while its sticky mark keeps it from
    // looking disabled.
    setSelectedMenu(entry->name);
    if (MainMenuItem* item = getMenuItem(entry->name)) item->setEnabled(false);
}

void MainMenuLayer::transitionToHome() { transitionOrRelogin(LayoutNames::HomeLayer); }

void MainMenuLayer::transitionToMonster() { transitionOrRelogin(LayoutNames::MonsterMenuLayer); }

void MainMenuLayer::transitionToGacha() { transitionOrRelogin(LayoutNames::GachaMenuLayer); }

void MainMenuLayer::transitionToTeamMenu() { transitionOrRelogin(LayoutNames::TeamHomeLayer); }

void MainMenuLayer::transitionToDungeon() {
    transitionOrRelogin(DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer
                                                                             : LayoutNames::DungeonMenuLayer);
}

void MainMenuLayer::transitionToOthersMenu() { transitionOrRelogin(LayoutNames::OthersMenuLayer); }

// The one place the six moves pass through, so the login test is made when the move runs, not at
// the tap.
void MainMenuLayer::transitionOrRelogin(const std::string& layoutName) {
    if (kiv::SaveDataManager::getInstance()->isNeedsLogin()) {
        kiv::transitionTo(LayoutNames::ReloginLayer);
        return;
    }
    kiv::transitionTo(layoutName);
}

// --- Badges -------------------------------------------------------------------------------------

void MainMenuLayer::showBadge(BadgeNode* badge, MainMenuItem* item, int n) {
    if (badge == nullptr) return;
    badge->setBadgeNumber(n);
    // Below 1 the item keeps whatever badge it had. Visibility is read after setBadgeNumber, which
    // may change it.
    if (n < 1 || item == nullptr) return;
    engine::Sprite* background = badge->getBadgeSprite();
    if (background != nullptr && background->isVisible()) item->setBadge(background);
}

void MainMenuLayer::updateGachaBadge() {
    const int friendPoints = DataManager::sharedDataManager()->getPlayer()->getFriendPoint();
    // Whole draws only: 450 points give 2, 199 give 0.
    showBadge(gachaBadge_, getMenuItem(Gacha), friendPoints / kFriendPointsPerDraw);
}

void MainMenuLayer::updateTeamApplyBadge() {
    if (teamApplyBadge_ == nullptr) return;
    // Hidden first, so a player who is no leader, or has no applicants, is left without a badge.
    // Larger counts stop at the cap: 150 shows as 99.
    teamApplyBadge_->setVisible(false);
    if (!isGuildLeader()) return;
    const int applicants = std::min(kiv::SaveDataManager::getInstance()->getApplyUserCount(), kLargestApplicantBadge);
    if (applicants >= 1) showBadge(teamApplyBadge_, getMenuItem(Team), applicants);
}

void MainMenuLayer::onReceiveNotificationUpdateApplyUsers(engine::Ref*) { updateTeamApplyBadge(); }

void MainMenuLayer::updateJoinableBattleBadge(float) {
    const JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    const int raids = observer->getRaidCount();
    // A negative raid count adds nothing: 3 battles with -1 raids show 3, with 2 raids 5.
    showBadge(dungeonBadge_, getMenuItem(Dungeon), observer->getCount() + (raids >= 0 ? raids : 0));
}

// --- Entering and leaving -----------------------------------------------------------------------

void MainMenuLayer::onEnter() {
    engine::Layer::onEnter();
    // Leadership is tested on entering; someone who becomes leader while the menu is shown gets
    // notifications from the next onEnter on.
    if (isGuildLeader()) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, callfuncO_selector(MainMenuLayer::onReceiveNotificationUpdateApplyUsers), kApplyUsersNotification);
    }
    JoinableBattleObserver::getInstance()->startPolling();
    schedule([this](float elapsed) { updateJoinableBattleBadge(elapsed); }, kBattleBadgeInterval, kBattleBadgeKey);
}

void MainMenuLayer::onExit() {
    // Removed without a leader test, as the role may have changed since onEnter. The timer's
    // lambda holds a raw this and startPolling needs its counterpart, so the two stops below
    // belong here too.
    engine::NotificationCenter::getInstance()->removeObserver(this, kApplyUsersNotification);
    JoinableBattleObserver::getInstance()->stopPolling();
    unschedule(kBattleBadgeKey);
    engine::Layer::onExit();
}
