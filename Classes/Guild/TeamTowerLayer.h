#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Classes/Building.h"
#include "Classes/KivEnums.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/TeamTowerElementNodeDelegate.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace HomeApi {
class TeamInvest;
}

class MainMenuLayer;
class PagingLayer;
class Team;
class TeamTowerElementNode;
class TouchSwallowLayer;

// The guild's tower of five element crystals (layout "TeamCCB/TeamTowerLayer"): one page per
// element in a pager, an invest popup that puts 10, 100 or 1000 of the player's guild material
// into the crystal of the page, and a result popup with what the investment did; a level the
// crystal gains is told in the guild chat. Members invest only in their own guild's tower.
// Main thread only.
class TeamTowerLayer : public QVLayer, public PagingLayerDelegate, public TeamTowerElementNodeDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamTowerLayer";
    static constexpr int kElementCount = 5;
    // Pages, crystals and every loop of the screen go in this order.
    static constexpr std::array<kiv::Element, kElementCount> kElementOrder = {
        kiv::Element::plant, kiv::Element::water, kiv::Element::fire, kiv::Element::light, kiv::Element::dark};
    static constexpr const char* kPopupIn = "PopupIn";
    static constexpr const char* kPopupOut = "PopupOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";
    static constexpr int kIndicatorTag = 10000;
    static constexpr int kLevelUpEffectTag = 1000;
    // A touch that moved further than this across the page was a swipe, not a press.
    static constexpr int kMostMovementOfAPress = 19;
    static constexpr int kSmallInvestment = 10;
    static constexpr int kMediumInvestment = 100;
    static constexpr int kLargeInvestment = 1000;

    static TeamTowerLayer* create();

    TeamTowerLayer();
    ~TeamTowerLayer() override;
    TeamTowerLayer(const TeamTowerLayer&) = delete;
    TeamTowerLayer& operator=(const TeamTowerLayer&) = delete;

    // Not owned. The guild the buildings page shows; without one the screen shows the player's.
    Team* getTeam() const { return team_; }
    void setTeam(Team* team) { team_ = team; }
    PagingLayer* getPager() const { return pager_; }

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void onScrollTo(int pageIndex) override;
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onTouchContent(PagingContentLayer* page, int value) override;
    void onInvestPushed(kiv::Element element) override;

    void onCristalPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);
    void onInvestSmallPushed(engine::Ref* sender, engine::Control::EventType event);
    void onInvestMediumPushed(engine::Ref* sender, engine::Control::EventType event);
    void onInvestLargePushed(engine::Ref* sender, engine::Control::EventType event);
    void onPopupClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOKPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Which of the three invest buttons the material allows.
    struct InvestButtons {
        bool small = false;
        bool medium = false;
        bool large = false;
        bool operator==(const InvestButtons&) const = default;
    };
    static InvestButtons investButtonsFor(int material);

private:
    void backToTeamBuildingTop();
    void makePages();
    void placePager();
    void dressCrystals();
    void addCrystalParticles();
    void addTouchListener();
    void setInvestButtonEnabled();
    void doInvest(int amount);
    void postActivityIfTowerLvUp();
    void playLevelUpEffect();
    void updateView();
    void showResult();
    void showSameLevel(const Building& building, const Building& before);
    void showNewLevel(const Building& building, const Building& before);
    void showEffect(const Building& building, const Building& before);
    void playAnimation(const char* name);
    void onTouchOutside();
    bool isTimelinePlaying() const;
    bool isInvesting() const { return getChildByTag(kIndicatorTag) != nullptr; }
    bool isOwnGuild() const;
    // The records the screen reads: the player's own guild takes every investment's answer.
    const Team* buildingsSource() const;
    const Building* buildingOf(kiv::Element element) const;
    engine::ControlButton* crystalOf(kiv::Element element) const;
    // -1 when the element has no page.
    int pageOf(kiv::Element element) const;

    kiv::LayoutMemberBinder members_;
    engine::Sprite* background_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    engine::Node* menuButton_ = nullptr;
    std::array<engine::ControlButton*, kElementCount> crystals_{};
    engine::Sprite* arrowSpriteL_ = nullptr;
    engine::Sprite* arrowSpriteR_ = nullptr;
    engine::Node* popup_ = nullptr;
    engine::Sprite* elementIcon_ = nullptr;
    engine::Label* popupHeading_ = nullptr;
    engine::Label* materialNum_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* levelUpLabel_ = nullptr;
    engine::Sprite* levelBarSprite_ = nullptr;
    engine::ControlButton* investButtonS_ = nullptr;
    engine::ControlButton* investButtonM_ = nullptr;
    engine::ControlButton* investButtonL_ = nullptr;
    engine::Node* resultPopup_ = nullptr;
    engine::Sprite* resultElementIcon_ = nullptr;
    engine::Label* resultPopupHeading_ = nullptr;
    engine::Sprite* resultElementDescriptionIcon_ = nullptr;
    engine::Label* resultElementDescriptionLabel_ = nullptr;
    engine::Label* investedLabel_ = nullptr;
    engine::Label* preLvLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Sprite* resultLevelUpSprite_ = nullptr;
    engine::Sprite* levelUpBreakerBar_ = nullptr;
    engine::Label* resultLevelUpLabel_ = nullptr;
    engine::Label* preEffectLabel_ = nullptr;
    engine::Sprite* effectArrow_ = nullptr;
    engine::Label* effectLabel_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::ProgressTimer* levelBar_ = nullptr;  // in the bar sprite's place

    HomeApi::TeamInvest* investRequest_ = nullptr;  // owned
    Team* team_ = nullptr;                          // not owned
    PagingLayer* pager_ = nullptr;                  // a child of the background
    std::array<TeamTowerElementNode*, kElementCount> pages_{};  // held by the pager; null for a missing record
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // held by the dispatcher
    kiv::Element popupElement_ = kiv::Element::none;
    kiv::Element investedElement_ = kiv::Element::none;
    // The record as it stood when the popup opened; the answer replaces the guild's records.
    std::optional<Building> before_;
    int touchMovement_ = 0;
};
