#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattlePlayerLayerDelegate.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/DungeonStage.h"
#include "engine/base/Color.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class SamNode;
class Sprite;
}  // namespace engine
class BattleBGLayer;
class BattleCharacterLayer;
class BattleContinueLayer;
class BattleEnemyMessageNode;
class BattleIntrudeEffectLayer;
class BattleLeaderSkillCutInLayer;
class BattleWaveCountLayer;
class BattleController;
class BattleEnemiesLayer;
class BattleFellowLayer;
class BattleMenuLayer;
class BattlePlayer;
class BattlePlayerLayer;
class BattlePlayerSideEffectLayer;
class BattleVorlPlayLayer;
class BattleReconnectConfirmLayer;
class BattleStaminaIndicator;
class BattleStateIndicationLayer;

// The battle screen (layout "Battle/BattleLayer"): the local player's panel, three fellow panels,
// the enemies, the effect layers, the vorl and yell panels, the menu page, the dialogs and the
// indicators. It creates and retains the battle's controller, keeps the participant order (which
// panel shows which of the four server participants: client order 0 is the local player's
// panel, the fellows follow in ascending server index), opens a participant's deck on a touch on
// its area, and offers the screen-wide operations the controller and the handlers call. While it
// is the first child of the running scene no new in-app banner starts. Main thread only.
class BattleLayer : public engine::Layer,
                    public engine::SelectorResolver,
                    public engine::MemberAssigner,
                    public engine::NodeLoadedListener,
                    public BattlePlayerLayerDelegate {
public:
    enum BattleInitializeType { NewEntry = 1, JoinBattle = 2, ReconnectBattle = 3, EntryWithParty = 4 };
    static constexpr int kPanels = 4;
    static constexpr int kPopupZOrder = 2000;
    static constexpr int kGameOverZOrder = 900;
    static constexpr int kReconnectIndicatorZOrder = 950;
    static constexpr float kHurryUpDelaySeconds = 7.33f;
    static constexpr const char* kHurryUpKey = "startHurryUpAnimation";

    static BattleLayer* create();
    // Reads the layout, makes the controller, hands it the screen and the stage and connects. Null
    // (logged) when the layout does not yield a BattleLayer.
    static BattleLayer* createBattleLayer(const Dungeon::Stage& stage, BattleInitializeType type);
    // The same with a controller of the caller's making (a scripted one, say); null when the
    // controller is null or the layout does not yield a BattleLayer.
    static BattleLayer* createBattleLayer(const Dungeon::Stage& stage, BattleInitializeType type,
                                          BattleController* battleController);
    // The colour of a vorl by the sender's client order.
    static engine::Color3B vorlColorOf(int clientOrder);

    ~BattleLayer() override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    virtual void kivSelect(int playerIndex, int handSlot, bool useSkill);
    virtual void updateCombinationMarks(int handSlot);
    virtual void showVorl(const std::string& phrase, int playerIndex, int y);
    virtual void skipping();
    virtual void resurrecting(int playerIndex);
    virtual void startTimerAnimation();
    virtual void startGameOverAnimation();
    virtual void hideAllCombinationMarks();
    void selectHand(int handSlot, bool useSkill) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- The controller and the participant order ---------------------------------------------
    BattleController* getController() const { return controller; }
    void setController(BattleController* battleController);
    int getInitializeType() const { return initializeType; }
    void setInitializeType(int type) { initializeType = type; }
    // -1 outside 0-3 or when no server index has that panel.
    int getPlayerIndexFromClientOrder(int clientOrder) const;
    BattlePlayer* getPlayerFromClientOrder(int clientOrder) const;
    // -1 outside 0-3 or when the server index has no panel.
    int getPlayerOrderFromPlayerIndex(int playerIndex) const;
    // The panel of a server index or of a client order; null outside 0-3 or before the order.
    BattleCharacterLayer* getPanelOfPlayerIndex(int playerIndex) const;
    BattleCharacterLayer* getPanelOfClientOrder(int clientOrder) const;
    // Rewrites the panels-by-server-index table from the participants' user ids: the local
    // player's gets client order 0, the others the fellow panels in ascending server index.
    void arrangePanels(const std::array<int, kPanels>& userIds, int myId);

    // --- Screen-wide operations ---------------------------------------------------------------------
    void setWaveNumber(int current, int total);
    void increaseDropCount();
    void resetDropCount();
    void damageFlashing();
    // The bubble shows the text 1 s later; with sound, the announcement plays and that enemy
    // flashes.
    void popActionMessage(int enemyIndex, const std::string& text, bool withSound);
    // The background walk shakes, in small moves about its place.
    void bgShaking();
    void resetFellowZOrder();
    void startHurryUpAnimation(float);
    void showReconnectIndicator(bool visible);
    void vorlCallback(const std::string& phrase);
    void yellCallback(engine::Ref* sender);
    // Enables the vorl panel's open button when it is disabled.
    void enableVorlLayer();
    void onMenuButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    // --- Members --------------------------------------------------------------------------------------
    // Null while the layout gives another kind.
    BattleEnemiesLayer* getEnemiesLayer() const;
    engine::Node* getEnemyDamageLayer() const { return enemyDamageLayer; }
    engine::Node* getEffectPlayLayer() const { return effectPlayLayer; }
    engine::LayerColor* getBackground() const { return background; }
    // The walk behind the battle, made anew on every enter; null before the first.
    BattleBGLayer* getBackgroundLayer() const { return backgroundLayer; }
    engine::Layer* getCutinLayer() const { return cutinLayer; }
    BattleCharacterLayer* getPlayerLayer() const { return playerLayer; }
    BattleMenuLayer* getMenuLayer() const { return menuLayer; }
    BattleContinueLayer* getContinueLayer() const { return continueLayer; }
    BattleReconnectConfirmLayer* getReconnectConfirmLayer() const { return reconnectConfirmLayer; }
    BattleStateIndicationLayer* getStateIndicationLayer() const { return stateIndicationLayer; }
    BattleStaminaIndicator* getStaminaIndicator() const { return staminaIndicator; }
    // The panels and popups in their own classes; null while the layout gives another kind.
    BattleDeckInfoPopup* getDeckInfoPopup() const;
    BattleMonsterInfoPopup* getMonsterInfoPopup() const;
    BattleYellLayer* getYellLayer() const;
    BattleEnemyMessageNode* getMessageNode() const;
    BattleIntrudeEffectLayer* getIntrudeEffectLayer() const;
    BattleLeaderSkillCutInLayer* getLeaderSkillCutInLayer() const;
    BattleWaveCountLayer* getWaveCountLayer() const;
    engine::Node* getWarningAnimation() const { return warningAnimation; }
    BattleVorlLayer* getVorlLayer() const;
    BattleVorlPlayLayer* getVorlPlayLayer() const;
    BattlePlayerSideEffectLayer* getPlayerSideEffectLayer() const;
    BattlePlayerLayer* getLocalPanel() const;
    BattleFellowLayer* getFellowPanel(int clientOrder) const;
    engine::ControlButton* getMenuButton() const { return menuButton; }
    engine::Node* getTurnStartAnimation() const { return turnStartAnimation; }
    engine::Label* getCapsuleLabel() const { return capsuleLabel; }
    engine::Label* getBattleCount() const { return battleCount; }
    engine::LayerColor* getShadowLayer() const { return shadowLayer; }
    engine::SamNode* getTimerAnimation() const { return timerAnimation; }
    engine::SamNode* getHurryUpAnimation() const { return hurryUpAnimation; }
    engine::SamNode* getReconnectIndicator() const { return reconnectIndicator; }
    engine::SamNode* getGameOverAnimation() const { return gameOverAnimation; }
protected:
    // The walk behind the battle made anew from the stage's background, looping without end.
    void startBackgroundWalk();

private:
    // The slot of a member the screen holds as a plain node; null for another name.
    engine::Node** nodeSlot(const std::string& memberName);
    bool assignPanel(const std::string& memberName, engine::Node* node);
    void checkMembers();
    void applyZOrders();
    void hideAtLoad();
    void makeTimerAnimations();
    void showTurnStartText();
    void openDeckPopup();
    BattlePlayer* participantTouched(engine::Touch* touch) const;
    // What the screen does for its panels once they are loaded, and when it enters.
    void wirePanels();
    void showDeckOnEnter();
    void pulseSkipButton();

    int initializeType = 0;
    BattleController* controller = nullptr;
    BattleBGLayer* backgroundLayer = nullptr;  // a child
    engine::SamNode* timerAnimation = nullptr;
    engine::SamNode* hurryUpAnimation = nullptr;
    engine::SamNode* gameOverAnimation = nullptr;
    std::array<BattleCharacterLayer*, kPanels> panelsByPlayerIndex{};
    std::array<BattleCharacterLayer*, kPanels> panelsByClientOrder{};

    engine::Sprite* playerBackground = nullptr;
    BattleCharacterLayer* playerLayer = nullptr;
    engine::Node* enemiesLayer = nullptr;
    engine::Node* messageNode = nullptr;
    engine::Node* enemyDamageLayer = nullptr;
    engine::Node* effectPlayLayer = nullptr;
    engine::LayerColor* shadowLayer = nullptr;
    engine::Layer* cutinLayer = nullptr;
    engine::LayerColor* background = nullptr;
    engine::Node* vorlPlayLayer = nullptr;
    BattleStateIndicationLayer* stateIndicationLayer = nullptr;
    BattleStaminaIndicator* staminaIndicator = nullptr;
    engine::Node* turnStartAnimation = nullptr;
    engine::Node* warningAnimation = nullptr;
    engine::Node* waveCountLayer = nullptr;
    std::array<engine::Node*, kPanels> playerTouchAreas{};
    engine::Label* capsuleLabel = nullptr;
    engine::Label* battleCount = nullptr;
    BattleMenuLayer* menuLayer = nullptr;
    BattleContinueLayer* continueLayer = nullptr;
    engine::Node* monsterInfoPopup = nullptr;
    engine::Node* vorlLayer = nullptr;
    engine::Node* yellLayer = nullptr;
    engine::Node* deckInfoPopup = nullptr;
    engine::Node* intrudeEffectLayer = nullptr;
    engine::Node* leaderSkillCutInLayer = nullptr;
    engine::ControlButton* menuButton = nullptr;
    engine::Sprite* footer = nullptr;
    BattleReconnectConfirmLayer* reconnectConfirmLayer = nullptr;
    engine::Node* playerSideEffectLayer = nullptr;
    engine::SamNode* reconnectIndicator = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
