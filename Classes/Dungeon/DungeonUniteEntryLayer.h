#pragma once

#include <functional>
#include <string>

#include "Classes/API/JoinableBattle.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayerDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
}

namespace HomeApi {
class BattleEntry;
}

class DungeonDeckPagingLayer;
class MainMenuLayer;
class StageNameSprite;

// The deck choice before joining a listed battle ("冒険ユニット確認", layout
// "DungeonCCB/DungeonUniteEntryLayer"): the battle's stage on the name plate and the six decks
// on a pager. The decision button checks the stamina (a helper battle needs none; too little
// opens the refill prompt), sends /battle/entry naming the battle and its host with the deck on
// the pager, and joins the battle on the battle server the answer names. A battle that is full
// or over leads back to the list through a popup. While the entry is out the screen takes no
// touch. Main thread only.
class DungeonUniteEntryLayer : public QVLayer,
                               public DungeonStaminaInfoLayerDelegate,
                               public PagingLayerDelegate,
                               public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonUniteEntryLayer";
    static constexpr int kStaminaPromptZOrder = 10000;
    static constexpr float kBattleFadeSeconds = 0.3f;

    static DungeonUniteEntryLayer* create();
    // Reads the layout and gives the screen the battle; null when the layout does not yield a
    // DungeonUniteEntryLayer.
    static DungeonUniteEntryLayer* createEntryLayer(const HomeApi::JoinableBattle& battle);

    DungeonUniteEntryLayer();
    ~DungeonUniteEntryLayer() override;
    DungeonUniteEntryLayer(const DungeonUniteEntryLayer&) = delete;
    DungeonUniteEntryLayer& operator=(const DungeonUniteEntryLayer&) = delete;

    virtual void onDecisionButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onBackPushed();

    void setBattle(const HomeApi::JoinableBattle& battle);
    const HomeApi::JoinableBattle& getBattle() const { return battle_; }
    HomeApi::BattleEntry* getEntryRequest() const { return entryRequest_; }
    DungeonDeckPagingLayer* getDeckPager() const { return deckPagingLayer_; }

    std::string getPageTitle() override;
    // The decision button, the bottom menu and the pager.
    void setTouchEnabled(bool enabled) override;

    void onCancelled(DungeonStaminaInfoLayer* prompt) override;
    void onTransitionToShop(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) override;
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onScrollTo(int pageIndex) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool hasStaminaForBattle() const;
    void openStaminaPrompt();
    void sendEntry();
    void answerEntry(int status);
    void handOffToBattle();
    void transitionToBattleList();
    // The "Intro" of the screen and of its header, as after a cancel or a failure.
    void playIntro();
    void placeDecisionButton();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    DungeonDeckPagingLayer* deckPagingLayer_ = nullptr;
    engine::Node* bgHolderNode_ = nullptr;
    engine::Node* background_ = nullptr;
    StageNameSprite* stageNameSprite_ = nullptr;
    engine::ControlButton* decisionButton_ = nullptr;

    HomeApi::JoinableBattle battle_;
    HomeApi::BattleEntry* entryRequest_ = nullptr;  // owned
};
