#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Battle/BattleController.h"
#include "Classes/Tutorial/TutorialBattleExplainLayerDelegate.h"
#include "Classes/Tutorial/TutorialBattleLayerDelegate.h"
#include "engine/ui/Control.h"

namespace engine {
class Array;
class Dictionary;
class FiniteTimeAction;
}  // namespace engine

class TutorialBattleExplainLayer;

// The offline tutorial battle: it drives the ordinary battle screen from JSON script files of the
// downloaded assets instead of a battle server. Every request the screen would send is answered
// here; the scripts' battle records play through the battle's own handlers, and between them the
// scripts place guide overlays, forced choices, waits and timers. No socket is ever opened. The
// battle screen holds it; every scheduler entry it makes ends with it. Main thread only.
class TutorialBattleController : public BattleController,
                                 public TutorialBattleExplainLayerDelegate,
                                 public TutorialBattleLayerDelegate {
public:
    static constexpr int kMyId = 100;
    static constexpr float kEntryDelaySeconds = 2.725f;
    static constexpr float kSelectTimeoutSeconds = 10.0f;
    static constexpr float kEndDelaySeconds = 5.0f;
    static constexpr int kOverlayZOrder = 2147483647;
    static constexpr int kLastFirstFileNumber = 199;
    static constexpr double kTapGateSeconds = 1.5;
    static constexpr const char* kResultStepId = "T100_2000";
    static constexpr const char* kVorlGreeting = "よろしく！";

    // The controller and its screen; null when the battle layout yields no tutorial battle screen.
    static TutorialBattleController* create();
    ~TutorialBattleController() override;

    bool init() override;
    bool sendEntry() override;
    bool sendJoin() override;
    void sendRetire() override;
    bool sendTargetting(int enemyIndex) override;
    bool sendKivChoice(int playerIndex, int kivIndex, bool useSkill) override;
    void sendReadyForDistribute() override;
    void sendReadyForBattle() override;
    void sendResurrect() override;
    bool sendYell(int target, int point) override;
    using BattleController::sendVorl;
    // Shows the phrase at once for that participant at that height.
    bool sendVorl(const std::string& text, int playerIndex, int height);
    void exitFromBattle(std::string layoutName) override;
    int getMyId() override { return kMyId; }
    void setPlayers(engine::Array* participants) override;

    void battleExplainLayerTouched(engine::Touch* touch, engine::Event* event) override;
    void tutorialBattleLayerSelectedHand() override;

    BattleLayer* getBattleLayer() const { return battleLayer; }
    void setBattleLayer(BattleLayer* layer) { battleLayer = layer; }

    // --- The script ---------------------------------------------------------------------------------
    void resumeTutorial(float dt);
    void playNextJsonFile();
    std::string getJsonFileName() const;
    // The file's records, or null when it cannot be read or is no JSON array.
    static engine::Array* readJsonFile(const std::string& path);
    // The current file's first record of that kind, or null.
    engine::Dictionary* getDictionaryForKey(const std::string& kind) const;
    static bool isPassTutorial(const std::string& stepId);
    void debugErr(const std::string& kind) const;
    // Shows a scripted participant's unit choice when "by", "kiv" and "use_skill" are all given.
    void kivSelect(engine::Dictionary* record);
    void onKivSelectTimeout(float dt);

    // --- The overlay, the timer and the skip button ----------------------------------------------
    void removeExplainLayer();
    void hideOnSelect() { removeExplainLayer(); }
    void hidePopup();
    void addExplainLayerTouchControl();
    void addExplainLayerWithTapAnimation();
    void pauseCountdown();
    void resumeTimer();
    void stopTimer();
    void enableSkipButton();
    void onSkipButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void end(float dt);

    int getPartnerType() const { return partnerType; }
    int getWave() const { return wave; }
    void setWave(int value) { wave = value; }
    int getSelectedHand() const { return selectedHand; }
    void setSelectedHand(int value) { selectedHand = value; }
    int getScriptNumber() const { return scriptNumber; }
    void setScriptNumber(int value) { scriptNumber = value; }
    bool isSelectionOpen() const { return selectionOpen; }
    bool isAdvanceOnSelect() const { return advanceOnSelect; }
    bool isSkipAllowed() const { return skipAllowed; }
    bool isHandChosen() const { return handChosen; }
    int getNextOnTimeout() const { return nextOnTimeout; }
    TutorialBattleExplainLayer* getExplainLayer() const { return explainLayer; }

private:
    using Actions = std::vector<engine::FiniteTimeAction*>;

    void buildStage();
    void bindScreen();
    // A record that does not have what its kind needs is logged and skipped.
    static bool isPlayable(const engine::Dictionary* record);
    void handleRecord(engine::Dictionary* record, Actions& actions);
    bool handleParseTimeKind(const std::string& kind, engine::Dictionary* record, Actions& actions);
    void queue(const std::string& kind, Actions& actions);
    void runQueued(const std::string& kind);
    void runQueuedKind(const std::string& kind, engine::Dictionary* record);
    void runOverlayKind(const std::string& kind, engine::Dictionary* record);
    void runFlowKind(const std::string& kind, engine::Dictionary* record);

    void selectStart();
    // Loads the record's "ccb" as the overlay (removing the previous one) and disables the vorl
    // panel; false when the layout cannot be read.
    bool loadOverlay(const engine::Dictionary* record, bool closesVorl = true);
    void addOverlayToScreen();
    void startTimer();
    void showPrompt();
    void pauseTimerAnimations();
    void cancelHurryUp();
    void showOwnChoice(int hand, bool useSkill);
    double secondsSinceOverlayLoaded() const;
    bool overlayShownLongerThan(double seconds) const;
    bool overlayShownAtLeast(double seconds) const;
    void waitTap(const engine::Dictionary* record);
    void readySecondHandSkill();
    void waitSkillFlick(const engine::Dictionary* record);
    void waitMonsterInfo(const engine::Dictionary* record);
    void nextWave();
    void forceOpenVorlMenu(const engine::Dictionary* record);
    void forceVorl(const engine::Dictionary* record);
    void onGreetingChosen(const std::string& phrase);
    void autoSelect();
    void playVorl(const engine::Dictionary* record);
    void showKivChoiceLater(const engine::Dictionary* record);
    void setHandTouches(const engine::Dictionary* record, bool enabled);
    void showStageStartDeck(const engine::Dictionary* record);
    void runLater(float seconds, const std::function<void()>& call);

    BattleLayer* battleLayer = nullptr;  // holds this controller
    int partnerType = 0;
    int wave = 1;
    int selectedHand = -1;
    int scriptNumber = 0;
    bool rollForever = false;
    bool selectionOpen = false;
    bool advanceOnSelect = false;
    TutorialBattleExplainLayer* explainLayer = nullptr;  // retained while shown
    bool skipAllowed = false;
    bool handChosen = false;
    bool hideOverlayOnSelect = false;
    int nextOnTimeout = -1;
    bool ending = false;
};
