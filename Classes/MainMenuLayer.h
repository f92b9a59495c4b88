#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Menu;
}

class BadgeNode;
class ChatBar;
class MainMenuItem;
class OutroDoer;

// The bottom menu that most screens embed: six entries (home, adventure, units, guild, gacha,
// others), the badges of joinable battles, guild applicants (for a guild leader) and possible
// friend-point draws, and the chat bar. The screen marks its own entry as selected, may hand the
// menu an outro doer (itself, whose "Outro" timeline then plays before the move) and may disable
// the menu while a popup or request is open. While the server wants a new login every entry leads
// to the re-login screen. While on screen the menu keeps the joinable-battle poll on. Main thread
// only.
class MainMenuLayer : public engine::Layer,
                      public engine::MemberAssigner,
                      public engine::SelectorResolver,
                      public engine::NodeLoadedListener {
public:
    enum MenuName : int { Home = 0, Dungeon = 1, Monster = 2, Team = 3, Gacha = 4, Others = 5 };

    static constexpr int kFriendPointsPerDraw = 200;
    static constexpr int kLargestApplicantBadge = 99;
    static constexpr float kBattleBadgeInterval = 1.0f;
    static constexpr const char* kApplyUsersNotification = "update_apply_users";

    static MainMenuLayer* create();

    // Marks the entry (above 4: others) as the current screen's: it keeps looking selected.
    void setSelectedMenu(MenuName name);
    MenuName getSelectedMenu() const { return selectedMenu_; }
    // Whether the current screen's entry may be chosen again.
    void setSelectedMenuEnabled(bool enabled) { selectedMenuEnabled_ = enabled; }
    bool isSelectedMenuEnabled() const { return selectedMenuEnabled_; }
    // For an entry 0 to 5: it may be chosen again or not, and is enabled or disabled with that.
    void enableMenu(int name, bool enable);
    // The whole menu: the menu node and every entry.
    void setEnableMenu(bool enabled);
    // Every entry and the chat bar's toggle; the menu node keeps its state.
    void setEnableAllMenuItems(bool enabled);
    // Not retained: the screen that embeds the menu outlives it.
    void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }
    // For the pages reached from home: the home entry selected and still tappable, and the page's
    // outro before every move.
    void setUpForPageOfHome(OutroDoer* page);
    // The same for the adventure's pages, with the dungeon entry.
    void setUpForAdventurePage(OutroDoer* page);
    OutroDoer* getOutroDoer() const { return outroDoer_; }

    void updateTeamApplyBadge();
    void updateJoinableBattleBadge(float elapsed);
    void onReceiveNotificationUpdateApplyUsers(engine::Ref* object);
    // The handler of every entry: plays the outro and moves to the entry's screen.
    void mainMenuTransition(engine::Ref* sender);

    virtual void transitionToHome();
    virtual void transitionToMonster();
    virtual void transitionToGacha();
    virtual void transitionToTeamMenu();
    virtual void transitionToDungeon();
    virtual void transitionToOthersMenu();
    // To the layout, or to the re-login screen while the saved "needs_login" is set.
    virtual void transitionOrRelogin(const std::string& layoutName);

    engine::Menu* getMenu() const { return menu_; }
    MainMenuItem* getMenuItem(MenuName name) const;
    ChatBar* getChatBar() const { return chatBar_; }

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static constexpr int kEntryCount = 6;

    void updateGachaBadge();
    // Shows n on the badge; from 1 on, the item keeps the badge's background to grey it with it.
    static void showBadge(BadgeNode* badge, MainMenuItem* item, int n);

    engine::Menu* menu_ = nullptr;  // members from the layout
    std::array<MainMenuItem*, kEntryCount> items_{};
    BadgeNode* gachaBadge_ = nullptr;
    BadgeNode* teamApplyBadge_ = nullptr;
    BadgeNode* dungeonBadge_ = nullptr;
    ChatBar* chatBar_ = nullptr;

    MenuName selectedMenu_ = Home;
    bool selectedMenuEnabled_ = false;
    OutroDoer* outroDoer_ = nullptr;  // not owned
};
