/*
 * Ties the home screen's three inputs together: layout members and button handlers looked up by
 * name, the answers of four requests, and the moves to other screens. A press and the move it
 * leads to are separate methods, so that the outro can run between them. One pair of callbacks,
 * requestCompleted and requestFailed, takes the results, with the accessor argument to tell which
 * request has answered.
 */
#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace HomeApi {
// Forward declarations are enough while the header holds only pointers; code that calls into these
// classes has to include their own headers.
class Banners;
class MissionList;
class TeamSummary;
class UserBadge;
}  // namespace HomeApi
namespace engine {
class ControlButton;
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

class BadgeNode;
class HomeBannerTableView;
class MainMenuLayer;
class Team;

// The home screen (layout "HomeCCB/HomeLayer"): the banner carousel, the current deck's units, the
// guild panel, the present, mission and scout badges and the pop-in notice of the adventure. It
// asks for the banners, missions, badges and guild summary on every entry; a move away first
// stops it hearing them, so a late answer changes nothing. Main thread only.
class HomeLayer : public QVLayer {
public:
    static constexpr const char* kNoGuildText = "ギルドに所属していません";
    static constexpr const char* kFirstBattleGuide =
        "チュートリアルお疲れ様でした！\nさあ、実際に冒険に行ってみよう！\n矢印のほうへ進んでみてね！";

    static HomeLayer* create();
    HomeLayer();
    ~HomeLayer() override;

    // Handlers that take only a sender fit menu items, while the two that also take an event type
    // fit control buttons. The two resolve methods below return those same two shapes, so a button
    // that changes its kind in the layout needs its handler's signature and its resolver changed
    // together.
    virtual void onScoutButtonPushed(engine::Ref* sender);
    virtual void onInfoPushed(engine::Ref* sender);
    virtual void onPresentPushed(engine::Ref* sender);
    virtual void onMissionPushed(engine::Ref* sender);
    virtual void onTeamMenuPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onBannerPushed(engine::Ref* sender);
    virtual void onDungeonPushed(engine::Ref* sender, engine::Control::EventType event);

    // The transitions take no argument, so they can be passed on as plain call selectors and run
    // once the outro is over.
    void transitionToInfo();
    void transitionToPresent();
    void transitionToScout();
    void transitionToMission();
    void transitionToTeamMenu();
    void transitionToDungeon();
    void transitionToGacha();
    void transitionToRanking();

    void updateTeamData(Team* team);
    void showIndicator(bool on);
    void showDungeonInfoPopup();
    void showGuideToBattlePopupOnce();

    // These getters lend the layer's own pointers; a caller must not release them or keep them
    // longer than the layer.
    HomeApi::Banners* getBannersRequest() const { return banners_; }
    HomeApi::MissionList* getMissionListRequest() const { return missionList_; }
    HomeApi::TeamSummary* getTeamSummaryRequest() const { return teamSummary_; }
    HomeApi::UserBadge* getUserBadgeRequest() const { return userBadge_; }
    engine::Label* getNoGuildLabel() const { return noGuildLabel_; }
    MainMenuLayer* getMainMenu() const { return mainMenu_; }

    using QVLayer::outroWithCallback;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    // An override hides the base class's other overloads of the same name; the using-declaration
    // beside it keeps them callable.
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    void setRequestDelegates(HomeApiAccessorDelegate* delegate);
    void sendRequests();
    void showNoGuildLabel();
    // The sound, then the outro and the move.
    void leaveFor(engine::SEL_CallFunc move);

    HomeApi::Banners* banners_ = nullptr;  // owned
    HomeApi::MissionList* missionList_ = nullptr;
    HomeApi::TeamSummary* teamSummary_ = nullptr;
    HomeApi::UserBadge* userBadge_ = nullptr;
    // The layer holds its own reference here, so it must be given back exactly once, and before
    // the pointer is overwritten.
    engine::Label* noGuildLabel_ = nullptr;  // retained

    // Null until the layout has assigned them by name, so the constructor can't use them.
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::MenuItemImage* scoutButton_ = nullptr;
    engine::Sprite* scoutBadge_ = nullptr;
    BadgeNode* presentBadge_ = nullptr;
    BadgeNode* missionBadge_ = nullptr;
    engine::Sprite* guerrillaPopup_ = nullptr;
    engine::Sprite* eventStagePopup_ = nullptr;
    engine::Label* teamName_ = nullptr;
    engine::Label* teamNumber_ = nullptr;
    engine::Label* teamMyRank_ = nullptr;
    engine::ControlButton* teamInfoFrame_ = nullptr;
    HomeBannerTableView* bannerScrollView_ = nullptr;
    engine::ControlButton* battleButton_ = nullptr;
};
