#pragma once

#include <array>
#include <string>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleKivDistributeNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
}  // namespace engine
class BattleKivDistributeNode;
class BattleLargeIcon;
class BattleMonsterInfoPopup;
class BattleTicker;
class BattlePlayerLayerDelegate;

// The local player's panel at the bottom of the battle screen: name, level, hit points, guard
// and status icons, the hand of three large unit icons, the roulette, the deal of the deck and
// the skip button. It turns touches on the hand into a choice for its delegate: a tap chooses a
// unit's action, an upward flick on a unit whose skill is ready its skill, and holding a finger
// for 0.4 s shows the unit in the unit popup instead. A unit shows as chosen only when the
// server's echo of the choice arrives (selectHand). Main thread only.
class BattlePlayerLayer : public BattleCharacterLayer,
                          public engine::MemberAssigner,
                          public engine::NodeLoadedListener,
                          public engine::SamListener,
                          public BattleKivDistributeNodeDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattlePlayerLayer";
    static constexpr float kPromptDelaySeconds = 2.8f;
    static constexpr float kUnitInfoDelaySeconds = 0.4f;
    static constexpr int kPointedScaleTag = 1000;
    static constexpr int kSympathySectionId = 34;
    static constexpr int kChosenZOrder = 3;
    static constexpr int kOtherZOrder = 2;
    static constexpr const char* kPromptKey = "showPlayerSelectAnimation";
    static constexpr const char* kUnitInfoKey = "enableUnitInfoPopup";
    static constexpr const char* kRolledKey = "rolled";
    using LargeHandIcons = std::array<BattleLargeIcon*, 3>;

    static BattlePlayerLayer* create();
    BattlePlayerLayer();
    ~BattlePlayerLayer() override;

    // --- The panel interface ---------------------------------------------------------------
    void setPlayerInfo(BattlePlayer* player) override;
    void setName(std::string name) override;
    void setLv(int lv) override;
    void setHpAndHpMax(int hp, int hpMax) override;
    void startDistributeAnimation(Battle::Hand hand, BattlePlayer* player) override;
    void setHand(Battle::Hand hand) override;
    void rollToCombinationSkill() override;
    // Result or duration -1 spins the roulette without end.
    void roll(int hand, int result, int grade, float duration) override;
    void rolled(int grade) override;
    void selectHand(int hand, bool useSkill) override;
    void clean() override;
    void dying() override;
    void setActive(bool active) override;
    HandIcons getHandIcons() override;
    void miss() override;
    void playRenkeiChanceAnimation(float unused) override;
    void playSympathizeAnimation() override;
    void playDecideAnimation() override;
    void playVorlAnimation() override;
    void shake(float delay) override;
    void updateHpWithDelay(int hp, float delay) override;
    void darken(bool on) override;
    // Marks shown only after the player's own choice was echoed.
    bool updateCombinationMark(kiv::Kiv* unit, bool show) override;
    void scaleUpIcon() override;
    float getYellPositionY() override;
    BattleIcon* getHandIcon(int slot) override;

    // --- Its own operations -------------------------------------------------------------------
    virtual int getTargetMonsterIndex() const { return targetMonsterIndex; }
    virtual void setTargetMonsterIndex(int index) { targetMonsterIndex = index; }
    virtual BattlePlayerLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(BattlePlayerLayerDelegate* value) { delegate = value; }
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The deal reached the hand: it shows at full opacity with each unit's buff effect.
    void onShineMax() override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;
    virtual void enableUnitInfoPopup(float unused);
    virtual void hideUnitInfoPopup();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Takes touches from now on and, unless suppressed, shows the prompt.
    void showPlayerSelectAnimation(float unused);
    void hidePlayerSelectAnimation();
    void disablePlayerSelectAnimation(bool suppressed) { promptSuppressed = suppressed; }
    // While off every touch callback does nothing and no touch is claimed.
    void setTouchEnabled(bool enabled) override;
    bool isPanelTouchEnabled() const { return touchEnabled; }
    void rollForever();
    bool isSkillInvokeMode() const;
    bool hasUserSelectedKiv() const { return userSelected; }
    void unpointAll();
    void setMonsterInfoPopup(BattleMonsterInfoPopup* popup) { monsterInfoPopup = popup; }
    BattleMonsterInfoPopup* getMonsterInfoPopup() const { return monsterInfoPopup; }
    LargeHandIcons getLargeHandIcons() const { return hand; }

    // --- Members the battle reaches ------------------------------------------------------------
    BattleKivDistributeNode* getDistributeNode() const { return distributeNode; }
    engine::ControlButton* getSkipButton() const { return skipButton; }
    // The message ticker of the hand.
    BattleTicker* getTicker() const { return ticker; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getLvLabel() const { return lvLabel; }
    engine::Label* getHpLabel() const { return hpLabel; }
    engine::SamNode* getPromptAnimation() const { return promptAnimation; }
    bool isUnitInfoMode() const { return unitInfoMode; }
    BattleLargeIcon* getPointedIcon() const { return pointedIcon; }
    BattleLargeIcon* getSkillHandleIcon() const { return skillHandleIcon; }

private:
    // The last unlocked hand icon whose box holds the touch; null when none, or when the last
    // icon holding it is locked (*locked is then set).
    BattleLargeIcon* iconUnder(engine::Touch* touch, bool* locked) const;
    void updatePointedHand(engine::Touch* touch);
    void pointAt(BattleLargeIcon* touched);
    void handOverSkillHandle(BattleLargeIcon* touched);
    bool popupShowsUnit() const;
    void endTouch();

    kiv::LayoutMemberBinder members;
    int targetMonsterIndex = -1;
    BattlePlayerLayerDelegate* delegate = nullptr;
    bool promptSuppressed = false;
    BattleMonsterInfoPopup* monsterInfoPopup = nullptr;
    BattleLargeIcon* pointedIcon = nullptr;
    bool unitInfoMode = false;
    bool touchEnabled = false;
    bool skillHandleMode = false;
    bool useSkill = false;
    bool userSelected = false;
    BattleLargeIcon* skillHandleIcon = nullptr;
    engine::SamNode* promptAnimation = nullptr;

    LargeHandIcons hand{};
    engine::Label* nameLabel = nullptr;
    engine::Label* lvLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Sprite* hpSprite = nullptr;
    BattleTicker* ticker = nullptr;
    BattleKivDistributeNode* distributeNode = nullptr;
    engine::ControlButton* skipButton = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
