/*
 * Runs a scripted battle from local JSON files. sendEntry schedules resumeTutorial, which picks
 * the wave from saved progress and plays the first files; from then on playNextJsonFile reads one
 * file at a time and sorts its records into those acted on at once, those queued as screen actions
 * and those passed to addRecord. Taps, picks, timeouts and script steps advance by calling it
 * again. The file path is built from partnerType, wave, selectedHand and scriptNumber, so these
 * must be right before each advance. An explanation overlay, retained in explainLayer, gates much
 * of the input.
 */
#include "Classes/Tutorial/TutorialBattleController.h"

#include <cstdlib>
#include <new>
#include <set>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/TutorialBattleExplainLayer.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/Tutorial/TutorialBattlePlayerLayer.h"
#include "Classes/Tutorial/TutorialChange.h"
#include "Classes/Tutorial/TutorialSkillFlick.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"

namespace {

// Both are last valid indices, inclusive: participants 0 to 3, hand slots 0 to 2.
constexpr int kLastParticipantIndex = 3;
constexpr int kLastHandIndex = 2;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kTapHintSeconds = 1.0f;
constexpr float kFirstTapHintSeconds = 2.0f;
constexpr float kHurryUpAfterResumeSeconds = 6.0f;
constexpr float kAfterGreetingSeconds = 2.0f;
constexpr int kGreetingHeight = 50;
constexpr int kGreetingButton = 5;
// Compared as plain text with the saved step id or the end of a layout path, so the zero-padded
// digits matter: "T100_0510" sorts before "T100_0600".
constexpr const char* kSkillReadyStepId = "T100_0600";
constexpr const char* kVorlOpenStepId = "T100_0510";

enum class Key { String, Number, Bool, Array };

// One row per key a kind needs; a kind with several keys has several rows, and isPlayable checks
// them all. A kind without a row passes with its "event" alone.
struct RequiredKey {
    const char* kind;
    const char* key;
    Key type;
};

// What each kind cannot do without.
constexpr RequiredKey kRequiredKeys[] = {
    {"tutorial_wait_tap", "ccb", Key::String},
    {"tutorial_force_select_self", "ccb", Key::String},
    {"tutorial_force_defend", "ccb", Key::String},
    {"tutorial_force_open_vorl_menu", "ccb", Key::String},
    {"tutorial_force_vorl", "ccb", Key::String},
    {"tutorial_kiv_choice", "by", Key::Number},
    {"tutorial_kiv_choice", "kiv", Key::Number},
    {"tutorial_kiv_choice", "use_skill", Key::Bool},
    {"tutorial_wait", "wait", Key::Number},
    {"tutorial_next_delay", "interval", Key::Number},
    {"tutorial_description", "type", Key::Number},
    {"tutorial_ticker", "message", Key::Array},
    {"tutorial_wait_skill_flick", "ccb", Key::String},
    {"tutorial_wait_monster_info", "ccb", Key::String},
    {"tutorial_stop_timer", "interval", Key::Number},
    {"tutorial_resume_timer", "interval", Key::Number},
    {"skip_button_enable", "ccb", Key::String},
    {"stage_start", "players", Key::Array},
    {"disable_kivs", "doers", Key::Array},
    {"enable_kivs", "doers", Key::Array},
    {"tutorial_join", "players", Key::Array},
    {"vorl", "vorl", Key::String},
    {"vorl", "by", Key::Number},
    {"vorl", "delay", Key::Number},
};

// The kinds whose handler runs in the file's sequence and reads its record again then.
const std::set<std::string>& queuedKinds() {
    // Built on the first call and shared afterwards. play_next_on_select is listed too, but
    // handleParseTimeKind takes it first and queues it itself.
    static const std::set<std::string> kinds = {
        "tutorial_wait_tap",          "tutorial_select_monster",   "tutorial_force_select_self",
        "tutorial_force_defend",      "tutorial_force_open_vorl_menu", "tutorial_force_vorl",
        "tutorial_next_wave",         "tutorial_next_delay",       "tutorial_description",
        "tutorial_ticker",            "tutorial_hide_monster_info", "tutorial_stop_timer",
        "tutorial_wait_monster_info", "tutorial_join",            "tutorial_leader_skill_start",
        "tutorial_leader_skill_end",  "tutorial_wait_skill_flick",
        "tutorial_resume_timer",      "skip_button_enable",        "tutorial_auto_select",
        "tutorial_skip_button",       "play_next_on_select"};
    return kinds;
}

bool hasKey(const engine::Dictionary* record, const char* key, Key type) {
    switch (type) {
        case Key::String: return record->getString(key) != nullptr;
        case Key::Number: return record->getNumber(key) != nullptr;
        case Key::Bool: return record->getBool(key) != nullptr;
        case Key::Array: return record->getArray(key) != nullptr;
    }
    return false;
}

bool inRange(const engine::Dictionary* record, const char* key, int last) {
    const engine::Number* number = record->getNumber(key);
    // An absent key passes, as "kiv" does in a vorl record; whether it must be there is the
    // required-key table's business.
    if (number == nullptr) return true;
    const double value = number->doubleValue();
    // Compared as a double, before any narrowing to int: with last 2, the value 2 passes, while 3,
    // -1 and NaN fail.
    return value >= 0 && value <= last;
}

// Seconds from a record; negative and non-finite values read as none.
float secondsOf(const engine::Dictionary* record, const char* key) {
    const double value = record != nullptr ? record->doubleValue(key, 0) : 0;
    // A million seconds or more also reads as 0. NaN fails the first comparison and infinity the
    // second.
    return value > 0 && value < 1e6 ? static_cast<float>(value) : 0.0f;
}

std::string stepIdOfLayout(const std::string& layout) {
    // "a/b/T100_0600" gives "T100_0600"; without a slash the whole name is the id, and a trailing
    // slash gives an empty one.
    const std::size_t slash = layout.rfind('/');
    return slash == std::string::npos ? layout : layout.substr(slash + 1);
}

}  // namespace

TutorialBattleController* TutorialBattleController::create() {
    return engine::create<TutorialBattleController>();
}

TutorialBattleController::~TutorialBattleController() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Scheduled timeouts and the delayed end would otherwise fire on a deleted object.
    getScheduler()->unscheduleAllForTarget(this);
    if (explainLayer != nullptr) explainLayer->release();
}

bool TutorialBattleController::init() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    partnerType = engine::UserDefault::getInstance()->getIntegerForKey(TutorialManager::kPartnerTypeKey, 0);
    // A device that never chose (a take-over mid-tutorial) plays the first partner's scripts.
    if (partnerType < 1 || partnerType > 3) partnerType = 1;
    // Before bindScreen, which copies the stage names from it into the menu layer.
    buildStage();
    battleLayer = dynamic_cast<TutorialBattleLayer*>(
        TutorialManager::sharedManager()->loadCCB(LayoutNames::BattleLayer, nullptr));
    // A missing layout and one of another class both end here; bindScreen relies on the type
    // checked now for its static_cast.
    if (battleLayer == nullptr) return false;
    bindScreen();
    return true;
}

void TutorialBattleController::buildStage() {
    Dungeon::Stage stage;
    stage.id = 1;
    stage.name = "はじまりの地";
    stage.areaName = "冒険の心得";
    stage.bg = "2";
    stage.isHard = false;
    setStage(stage);
}

void TutorialBattleController::bindScreen() {
    static_cast<TutorialBattleLayer*>(battleLayer)->setDelegate(this);
    if (engine::ControlButton* menu = battleLayer->getMenuButton()) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local != nullptr && local->getDistributeNode() != nullptr) local->getDistributeNode()->setVisible(false);
    battleLayer->setController(this);
    setView(battleLayer);
    if (BattleMenuLayer* menuLayer = battleLayer->getMenuLayer()) {
        menuLayer->setStageName(getStage().name, getStage().areaName, false);
    }
    BattleLayer* screen = battleLayer;
    if (BattleVorlLayer* vorl = battleLayer->getVorlLayer()) {
        vorl->setVorlCallback([screen](const std::string& phrase) { screen->vorlCallback(phrase); });
    }
    const Player* me = DataManager::sharedDataManager()->getPlayer();
    if (BattleStaminaIndicator* stamina = battleLayer->getStaminaIndicator(); stamina != nullptr && me != nullptr) {
        stamina->setStamina(me->getStamina(), me->getStaminaMax());
    }
}

// --- Requests answered here --------------------------------------------------------------------

bool TutorialBattleController::sendEntry() {
    // Entering is answered locally: after the delay resumeTutorial starts the script. sendJoin,
    // sendTargetting and sendYell just log and report success.
    scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::resumeTutorial), kEntryDelaySeconds);
    return true;
}

bool TutorialBattleController::sendJoin() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    return true;
}

void TutorialBattleController::sendRetire() { QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__); }

bool TutorialBattleController::sendTargetting(int enemyIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d target %d", __PRETTY_FUNCTION__, __LINE__, enemyIndex);
    return true;
}

void TutorialBattleController::sendReadyForDistribute() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
}

void TutorialBattleController::sendReadyForBattle() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
}

void TutorialBattleController::sendResurrect() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
}

bool TutorialBattleController::sendYell(int target, int point) {
    QVLogger::log(QVLogger::Debug, "%s:%d yell %d %d", __PRETTY_FUNCTION__, __LINE__, target, point);
    return true;
}

bool TutorialBattleController::sendVorl(const std::string& text, int playerIndex, int height) {
    if (battleLayer != nullptr) battleLayer->showVorl(text, playerIndex, height);
    return true;
}

void TutorialBattleController::exitFromBattle(std::string) {}

void TutorialBattleController::setPlayers(engine::Array* participants) {
    BattleController::setPlayers(participants);
    if (battleLayer == nullptr) return;
    const std::string& name = TutorialManager::sharedManager()->getPlayerName();
    if (BattleCharacterLayer* own = battleLayer->getPanelOfPlayerIndex(0)) own->setName(name);
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local != nullptr && local->getDistributeNode() != nullptr) local->getDistributeNode()->startAppearAnimation();
    QVLogger::log(QVLogger::Debug, "%s:%d PayerName = %s", __PRETTY_FUNCTION__, __LINE__, name.c_str());
}

// --- The hand selection ------------------------------------------------------------------------

bool TutorialBattleController::sendKivChoice(int, int kivIndex, bool useSkill) {
    // Closed between selections: a pick then changes nothing and is refused.
    if (!selectionOpen) return false;
    if (wave == 4) {
        // Recorded before any playNextJsonFile, because the file name carries the hand: picking 2
        // in wave 4 leads to "wave_4/select_2/".
        selectedHand = kivIndex;
        handChosen = true;
        if (advanceOnSelect) {
            // The clock counts whole seconds, so a difference of 1 is still too early and 2
            // passes. Without an overlay the pick is refused too. A refused pick stays recorded in
            // selectedHand and handChosen.
            if (!overlayShownLongerThan(1)) return false;
            // Drops the jump meant for a timeout. With scriptNumber 3 and nextOnTimeout 7, the
            // pick leads to file 4; left set, playNextJsonFile would go to 7.
            nextOnTimeout = -1;
            advanceOnSelect = false;
            playNextJsonFile();
        }
    } else if (wave == 2 && useSkill) {
        // A skill in wave 2 is recorded as hand 1 whatever index came in; it neither counts as
        // chosen nor advances the script.
        selectedHand = 1;
    } else {
        selectedHand = kivIndex;
        handChosen = true;
        if (advanceOnSelect) {
            // Cleared first, so a second pick cannot advance the script again.
            advanceOnSelect = false;
            playNextJsonFile();
        }
        if (hideOverlayOnSelect) {
            hideOverlayOnSelect = false;
            removeExplainLayer();
        }
    }
    showOwnChoice(selectedHand, useSkill);
    return true;
}

// Whole seconds of the wall clock since the overlay was loaded, either way.
double TutorialBattleController::secondsSinceOverlayLoaded() const {
    // The absolute value keeps the gate working when the clock is set back: loaded at 100 and now
    // 95 counts as 5 seconds. explainLayer must be set; both callers test it first.
    return static_cast<double>(std::llabs(engine::clock::nowUnixSeconds() - explainLayer->getLoadedAt()));
}

bool TutorialBattleController::overlayShownLongerThan(double seconds) const {
    return explainLayer != nullptr && secondsSinceOverlayLoaded() > seconds;
}

bool TutorialBattleController::overlayShownAtLeast(double seconds) const {
    return explainLayer != nullptr && secondsSinceOverlayLoaded() >= seconds;
}

void TutorialBattleController::showOwnChoice(int hand, bool useSkill) {
    if (battleLayer != nullptr) battleLayer->kivSelect(0, hand, useSkill);
}

// The turn ran out. A pick made earlier is kept; otherwise hand 0 is played. The hand must be
// settled before playNextJsonFile, which takes the jump in nextOnTimeout if the script gave one.
void TutorialBattleController::onKivSelectTimeout(float) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    hideOverlayOnSelect = false;
    removeExplainLayer();
    if (!handChosen) selectedHand = 0;
    showOwnChoice(selectedHand, false);
    advanceOnSelect = false;
    playNextJsonFile();
}

void TutorialBattleController::tutorialBattleLayerSelectedHand() {
    // skipAllowed lasts for one file: skip_button_enable sets it and playNextJsonFile clears it
    // when it opens the next.
    if (skipAllowed && selectedHand != -1) enableSkipButton();
}

void TutorialBattleController::kivSelect(engine::Dictionary* record) {
    if (record == nullptr || battleLayer == nullptr || !record->has("by") || !record->has("kiv") ||
        !record->has("use_skill")) {
        return;
    }
    battleLayer->kivSelect(record->intValue("by"), record->intValue("kiv"), record->boolValue("use_skill"));
}

// --- Overlays -----------------------------------------------------------------------------------

void TutorialBattleController::battleExplainLayerTouched(engine::Touch*, engine::Event*) {
    // Taps that come before kTapGateSeconds are dropped. With no overlay the gate is skipped and
    // the tap advances the script.
    if (explainLayer != nullptr && !overlayShownAtLeast(kTapGateSeconds)) return;
    // Read before removeExplainLayer, which clears the pointer. A tap-only overlay just closes;
    // the script then waits for something else to advance it.
    const bool tapOnly = explainLayer != nullptr && explainLayer->isTapOnly();
    removeExplainLayer();
    if (!tapOnly) playNextJsonFile();
}

void TutorialBattleController::removeExplainLayer() {
    if (explainLayer != nullptr) {
        explainLayer->removeFromParent();
        // Balances the retain in loadOverlay; removing it from the screen gives up only the
        // parent's reference.
        explainLayer->release();
        explainLayer = nullptr;
    }
    BattleVorlLayer* vorl = battleLayer != nullptr ? battleLayer->getVorlLayer() : nullptr;
    // The vorl layer is enabled again only if the saved step is past T100_0510: at "T100_0600" it
    // is, at "T100_0510" itself it is not.
    if (vorl != nullptr) vorl->setEnabled(isPassTutorial(kVorlOpenStepId));
}

void TutorialBattleController::hidePopup() {
    if (BattleVorlLayer* vorl = battleLayer != nullptr ? battleLayer->getVorlLayer() : nullptr) vorl->setEnabled(false);
}

void TutorialBattleController::addExplainLayerTouchControl() {
    if (explainLayer == nullptr) return;
    explainLayer->setDelegate(this);
    explainLayer->setTouchEnabled(true);
}

void TutorialBattleController::addExplainLayerWithTapAnimation() {
    if (explainLayer == nullptr) return;
    explainLayer->addTapAnimationWithDelay(kTapHintSeconds);
    addOverlayToScreen();
}

void TutorialBattleController::addOverlayToScreen() {
    if (explainLayer != nullptr && battleLayer != nullptr && explainLayer->getParent() == nullptr) {
        battleLayer->addChild(explainLayer, kOverlayZOrder);
    }
}

bool TutorialBattleController::loadOverlay(const engine::Dictionary* record, bool closesVorl) {
    // The old overlay goes even if the new layout cannot be read, so after a failure none is
    // shown.
    removeExplainLayer();
    const std::string layout = record != nullptr ? record->stringValue("ccb") : "";
    auto* overlay = dynamic_cast<TutorialBattleExplainLayer*>(TutorialManager::sharedManager()->loadCCB(layout, nullptr));
    if (overlay == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d overlay %s not read", __PRETTY_FUNCTION__, __LINE__, layout.c_str());
        return false;
    }
    // Keeps the overlay alive while it has no parent yet; callers add it to the screen themselves
    // later.
    overlay->retain();
    explainLayer = overlay;
    // After removeExplainLayer, which may have enabled the vorl layer; the other order could leave
    // it enabled under the new overlay.
    if (closesVorl) hidePopup();
    return true;
}

// --- The turn timer and the skip button -------------------------------------------------------

void TutorialBattleController::pauseTimerAnimations() {
    if (battleLayer == nullptr) return;
    if (engine::SamNode* timer = battleLayer->getTimerAnimation()) timer->pause();
    if (engine::SamNode* hurry = battleLayer->getHurryUpAnimation()) hurry->pause();
}

void TutorialBattleController::cancelHurryUp() {
    // Withdraws the pending start by its key; a hurry-up animation that already runs is frozen by
    // pauseTimerAnimations instead.
    if (battleLayer != nullptr) battleLayer->unschedule(BattleLayer::kHurryUpKey);
}

void TutorialBattleController::pauseCountdown() {
    pauseTimerAnimations();
    cancelHurryUp();
}

void TutorialBattleController::resumeTimer() {
    if (battleLayer == nullptr) return;
    BattleLayer* screen = battleLayer;
    // The hurry-up is not resumed but started anew after 6 seconds, under the key that
    // cancelHurryUp uses, so a later pause can still withdraw it.
    screen->scheduleOnce([screen](float dt) { screen->startHurryUpAnimation(dt); }, kHurryUpAfterResumeSeconds,
                         BattleLayer::kHurryUpKey);
    if (engine::SamNode* timer = screen->getTimerAnimation()) timer->resume();
}

void TutorialBattleController::stopTimer() {
    if (BattlePlayerLayer* local = battleLayer != nullptr ? battleLayer->getLocalPanel() : nullptr) local->unpointAll();
    pauseCountdown();
    playNextJsonFile();
}

void TutorialBattleController::startTimer() {
    if (battleLayer != nullptr) battleLayer->startTimerAnimation();
}

void TutorialBattleController::showPrompt() {
    if (BattlePlayerLayer* local = battleLayer != nullptr ? battleLayer->getLocalPanel() : nullptr) {
        local->showPlayerSelectAnimation(0);
    }
}

void TutorialBattleController::enableSkipButton() {
    BattlePlayerLayer* local = battleLayer != nullptr ? battleLayer->getLocalPanel() : nullptr;
    engine::ControlButton* skip = local != nullptr ? local->getSkipButton() : nullptr;
    if (skip == nullptr) return;
    // Taken off before being added, so repeated calls leave one handler; with two, a single tap
    // would advance the script by two files.
    skip->removeTargetWithActionForControlEvents(this, engine::Control::EventType::TOUCH_UP_INSIDE);
    skip->addTargetWithActionForControlEvents(
        this, [this](engine::Ref* sender, engine::Control::EventType event) { onSkipButtonTapped(sender, event); },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    skip->setEnabled(true);
}

void TutorialBattleController::onSkipButtonTapped(engine::Ref* sender, engine::Control::EventType) {
    // Off at once, so a double tap does not skip two files.
    if (auto* skip = dynamic_cast<engine::ControlButton*>(sender)) skip->setEnabled(false);
    if (battleLayer != nullptr) {
        if (engine::SamNode* timer = battleLayer->getTimerAnimation()) {
            timer->runAction(engine::ScaleTo::create(kShrinkSeconds, 0.0f));
        }
        if (engine::SamNode* hurry = battleLayer->getHurryUpAnimation()) hurry->setVisible(false);
    }
    kiv::playSoundEffect(SoundNames::SE_SELECT_COMPLETE, false);
    // The pending timeout would otherwise fire later, play a hand and advance the script a second
    // time.
    unschedule(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout));
    removeExplainLayer();
    playNextJsonFile();
}

void TutorialBattleController::end(float) {
    // stage_clear and a description of type 1 can both lead here; the scene must be replaced once.
    if (ending) return;
    ending = true;
    TutorialManager::sharedManager()->replaceSceneToTutorial(kResultStepId);
}

// --- The script files --------------------------------------------------------------------------

bool TutorialBattleController::isPassTutorial(const std::string& stepId) {
    // Text comparison, strictly greater: a saved "T100_0400" is not past "T100_0400", while
    // "T100_0500" is.
    return TutorialManager::sharedManager()->getTutorialId() > stepId;
}

std::string TutorialBattleController::getJsonFileName() const {
    // Partner 2, wave 3, hand 1, file 4 gives "tutorial/partner_2/wave_3/select_1/4.json"; with no
    // hand chosen the select part drops out. File 0 sits above the wave folders:
    // "tutorial/partner_2/0.json" in waves 1 and 2, "tutorial/partner_2/0a.json" from wave 3 on.
    std::string name = "tutorial/partner_" + std::to_string(partnerType);
    if (scriptNumber > 0) {
        name += "/wave_" + std::to_string(wave);
        if (selectedHand >= 0) name += "/select_" + std::to_string(selectedHand);
    }
    name += "/" + std::to_string(scriptNumber);
    if (scriptNumber < 1 && wave > 2) name += "a";
    name += ".json";
    QVLogger::log(QVLogger::Debug, "%s:%d 🐱 %s", __PRETTY_FUNCTION__, __LINE__, name.c_str());
    return name;
}

engine::Array* TutorialBattleController::readJsonFile(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) return nullptr;
    return engine::json::parseArray(files->getStringFromFile(path));
}

engine::Dictionary* TutorialBattleController::getDictionaryForKey(const std::string& kind) const {
    // Reads the file again from the current wave, hand and number, so a step that changes one of
    // them also changes where later steps of the same sequence look. The first record of the kind
    // wins: two tickers in one file would both show the first one's messages.
    const engine::Array* records = readJsonFile(engine::FileUtils::getInstance()->fullPathForFilename(getJsonFileName()));
    if (records == nullptr) return nullptr;
    for (std::size_t i = 0; i < records->count(); ++i) {
        engine::Dictionary* record = records->getDictionary(i);
        if (record != nullptr && record->stringValue("event") == kind) return record;
    }
    return nullptr;
}

void TutorialBattleController::debugErr(const std::string& kind) const {
    QVLogger::log(QVLogger::Debug, "%s:%d ERROR: no %s record (wave %d, selected hand %d, file %d)", __PRETTY_FUNCTION__,
                  __LINE__, kind.c_str(), wave, selectedHand, scriptNumber);
}

void TutorialBattleController::resumeTutorial(float) {
    // Tested from the latest step down, since passing a late step means passing the earlier ones
    // too. "T100_0700" is past 0610 but not 0910, so the battle resumes in wave 3.
    if (isPassTutorial("T100_0910")) {
        wave = 4;
    } else if (isPassTutorial("T100_0610")) {
        wave = 3;
    } else if (isPassTutorial("T100_0400")) {
        wave = 2;
    } else {
        wave = 1;
    }
    // playNextJsonFile adds 1, so this plays file 0, or 0a from wave 3 on, which lies outside the
    // wave folders.
    scriptNumber = -1;
    playNextJsonFile();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // File numbers run on across waves, so a wave's first file need not be 1: the lowest existing
    // number is looked up.
    for (int number = 1; number <= kLastFirstFileNumber; ++number) {
        const std::string name = "tutorial/partner_" + std::to_string(partnerType) + "/wave_" + std::to_string(wave) +
                                 "/" + std::to_string(number) + ".json";
        const std::string path = files->fullPathForFilename(name);
        if (path.empty() || !files->isFileExist(path)) continue;
        QVLogger::log(QVLogger::Debug, "%s:%d FirstTutorial of wave %d : %s", __PRETTY_FUNCTION__, __LINE__, wave,
                      name.c_str());
        // One less than the file found, to make up for the increment in playNextJsonFile: found
        // 13, set 12, played 13.
        scriptNumber = number - 1;
        playNextJsonFile();
        return;
    }
    scriptNumber = 0;
    playNextJsonFile();
}

void TutorialBattleController::playNextJsonFile() {
    if (battleLayer == nullptr) return;
    // A pending jump replaces the step: from 3 the script goes to 4, or to 7 when nextOnTimeout is
    // 7. The jump is used up here, before the new file is read, so one stored by that file
    // survives for the next call.
    scriptNumber += 1;
    if (nextOnTimeout != -1) {
        scriptNumber = nextOnTimeout;
        nextOnTimeout = -1;
    }
    const std::string name = getJsonFileName();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
        QVLogger::log(QVLogger::Debug, "%s:%d WARNING: tutorial JSON file %s missing", __PRETTY_FUNCTION__, __LINE__,
                      name.c_str());
        // Stepped back so that the next call tries this number again rather than skipping it.
        scriptNumber -= 1;
        return;
    }
    // Each file has to grant the skip button afresh, and a ticker lasts until the next file is
    // opened.
    skipAllowed = false;
    if (BattlePlayerLayer* local = battleLayer->getLocalPanel(); local != nullptr && local->getTicker() != nullptr) {
        local->getTicker()->setVisible(false);
    }
    engine::Array* records = readJsonFile(path);
    if (records == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d ERROR: tutorial JSON file %s is no array", __PRETTY_FUNCTION__, __LINE__,
                      name.c_str());
        return;
    }
    // Held while the handlers work on its records; queued steps keep just the kind's name and do
    // not depend on it.
    records->retain();
    Actions actions;
    for (std::size_t i = 0; i < records->count(); ++i) {
        engine::Dictionary* record = records->getDictionary(i);
        if (!isPlayable(record)) continue;
        QVLogger::log(QVLogger::Debug, "%s:%d event name:%s", __PRETTY_FUNCTION__, __LINE__,
                      record->stringValue("event").c_str());
        handleRecord(record, actions);
    }
    records->release();
    // The sequence runs beside those of earlier files and beside the delayed calls of runLater; a
    // file that queued nothing starts none.
    if (!actions.empty()) battleLayer->runAction(engine::Sequence::create(actions));
}

bool TutorialBattleController::isPlayable(const engine::Dictionary* record) {
    // Called while the file is read and again by runQueued, since that works on a freshly parsed
    // record. An unknown kind passes and ends up in addRecord.
    if (record == nullptr || record->getString("event") == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d ERROR: a record that is no object with a string event skipped",
                      __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    const std::string kind = record->stringValue("event");
    for (const RequiredKey& required : kRequiredKeys) {
        if (kind == required.kind && !hasKey(record, required.key, required.type)) {
            QVLogger::log(QVLogger::Debug, "%s:%d ERROR: %s without %s skipped", __PRETTY_FUNCTION__, __LINE__,
                          kind.c_str(), required.key);
            return false;
        }
    }
    // These records index participants and hands: "by" 3 and "kiv" 2 are the last accepted.
    const bool namesParticipant = kind == "tutorial_kiv_choice" || kind == "vorl";
    if (namesParticipant && (!inRange(record, "by", kLastParticipantIndex) || !inRange(record, "kiv", kLastHandIndex))) {
        QVLogger::log(QVLogger::Debug, "%s:%d ERROR: %s index out of range skipped", __PRETTY_FUNCTION__, __LINE__,
                      kind.c_str());
        return false;
    }
    return true;
}

void TutorialBattleController::handleRecord(engine::Dictionary* record, Actions& actions) {
    const std::string kind = record->stringValue("event");
    // Parse-time kinds go first: play_next_on_select is in both groups, stores its jump at once
    // and queues itself, and true from here keeps it from being queued twice.
    if (handleParseTimeKind(kind, record, actions)) return;
    if (queuedKinds().count(kind) != 0) {
        queue(kind, actions);
        return;
    }
    addRecord(actions, record);
}

// The kinds that act while the file is read; true when the record was one of them.
bool TutorialBattleController::handleParseTimeKind(const std::string& kind, engine::Dictionary* record,
                                                   Actions& actions) {
    // These act the moment the record is read, ahead of queued steps written earlier in the file.
    // A tutorial_wait of 2 followed by a vorl with delay 1 shows the phrase after 1 second, not 3.
    if (kind == "tutorial_kiv_choice") {
        if (record->has("interval")) {
            showKivChoiceLater(record);
        } else {
            kivSelect(record);
        }
    } else if (kind == "tutorial_wait") {
        actions.push_back(engine::DelayTime::create(secondsOf(record, "wait")));
    } else if (kind == "kiv_roll_forever") {
        if (engine::SamNode* timer = battleLayer->getTimerAnimation()) {
            timer->runAction(engine::ScaleTo::create(kShrinkSeconds, 0.0f));
        }
        if (auto* own = dynamic_cast<TutorialBattlePlayerLayer*>(battleLayer->getPanelOfPlayerIndex(0))) {
            own->rotateFoever();
            // Remembered so that the next "roll" knows to stop the spinning first.
            rollForever = true;
        }
    } else if (kind == "roll") {
        // The roll settles the turn, so a pending timeout must not pick a hand after it.
        unschedule(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout));
        if (rollForever) {
            if (auto* own = dynamic_cast<TutorialBattlePlayerLayer*>(battleLayer->getPanelOfPlayerIndex(0))) {
                own->stopRotateFoever();
            }
            rollForever = false;
        }
        addRecord(actions, record);
    } else if (kind == "stage_clear") {
        addRecord(actions, record);
        // Counted from the reading of the file, not from the end of its sequence.
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::end), kEndDelaySeconds);
    } else if (kind == "stamina") {
        if (record->getNumber("staminaAmount") != nullptr) {
            Player* me = DataManager::sharedDataManager()->getPlayer();
            me->setStaminaLastUpdatedValue(record->intValue("staminaAmount"));
            me->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()));
        }
    } else if (kind == "play_next_on_select") {
        if (record->getNumber("nextOnTimeout") != nullptr) nextOnTimeout = record->intValue("nextOnTimeout");
        queue(kind, actions);
    } else if (kind == "wave_start") {
        if (BattleBGLayer* walk = battleLayer->getBackgroundLayer()) walk->setLoopCount(1);
        if (BattleStateIndicationLayer* states = battleLayer->getStateIndicationLayer()) states->hideAllIndication();
        addRecord(actions, record);
    } else if (kind == "stage_start") {
        showStageStartDeck(record);
        addRecord(actions, record);
    } else if (kind == "disable_kivs" || kind == "enable_kivs") {
        setHandTouches(record, kind == "enable_kivs");
    } else if (kind == "vorl") {
        playVorl(record);
    } else {
        return false;
    }
    return true;
}

void TutorialBattleController::queue(const std::string& kind, Actions& actions) {
    // Copies the kind, not the record, which is released with its file once reading ends;
    // runQueued looks it up again.
    actions.push_back(engine::CallFunc::create([this, kind] { runQueued(kind); }));
}

void TutorialBattleController::runQueued(const std::string& kind) {
    engine::Dictionary* record = getDictionaryForKey(kind);
    // A step that finds no usable record is logged and left out; the sequence goes on.
    if (record == nullptr || !isPlayable(record)) {
        debugErr(kind);
        return;
    }
    runQueuedKind(kind, record);
}

void TutorialBattleController::runQueuedKind(const std::string& kind, engine::Dictionary* record) {
    // rfind from position 0 is a prefix test and catches the four tutorial_force kinds. The queued
    // kinds not named here go to runFlowKind.
    if (kind.rfind("tutorial_force", 0) == 0 || kind == "tutorial_wait_tap" || kind == "tutorial_select_monster" ||
        kind == "skip_button_enable" || kind == "tutorial_skip_button") {
        runOverlayKind(kind, record);
    } else {
        runFlowKind(kind, record);
    }
}

void TutorialBattleController::selectStart() {
    // With -1 the file name loses its select part, so until a pick is made the next file comes
    // from the wave folder itself.
    selectedHand = -1;
    handChosen = false;
    selectionOpen = true;
}

void TutorialBattleController::runOverlayKind(const std::string& kind, engine::Dictionary* record) {
    if (kind == "tutorial_wait_tap") {
        waitTap(record);
    } else if (kind == "tutorial_select_monster") {
        // A free choice with a time limit: a pick closes the overlay but does not advance, unless
        // advanceOnSelect is already set; the timeout then plays the picked hand, or hand 0.
        selectStart();
        hideOverlayOnSelect = true;
        startTimer();
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout),
                     kSelectTimeoutSeconds);
        showPrompt();
        // The overlay is optional here, and tap-only: a tap closes it without moving the script
        // on.
        if (record->getString("ccb") != nullptr && loadOverlay(record)) {
            explainLayer->setTapOnly(true);
            addExplainLayerTouchControl();
            addExplainLayerWithTapAnimation();
        }
    } else if (kind == "tutorial_force_select_self" || kind == "tutorial_force_defend") {
        // No timeout is scheduled: the script waits until the player picks, and advanceOnSelect
        // makes that pick play the next file.
        selectStart();
        advanceOnSelect = true;
        startTimer();
        showPrompt();
        if (!loadOverlay(record)) return;
        // Reached only with an overlay. The timer was started above, so it is seen standing still;
        // without the overlay it keeps running.
        pauseCountdown();
        addExplainLayerWithTapAnimation();
        if (kind == "tutorial_force_select_self") {
            const struct {
                const char* file;
                float x, y;
            } chances[] = {{"battleEffects/renkei_chance_2p/renkei_chance_2p.sam", 320, 76},
                           {"battleEffects/renkei_chance_1p/renkei_chance_1p.sam", 320, 354}};
            // Children of the overlay, so they vanish with it. A file that cannot be loaded is
            // passed over.
            for (const auto& chance : chances) {
                engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(chance.file, 0);
                if (animation == nullptr) continue;
                animation->setPosition(chance.x, chance.y);
                explainLayer->addChild(animation, kOverlayZOrder);
                animation->playSection("motion_start");
            }
        }
    } else if (kind == "tutorial_force_open_vorl_menu") {
        forceOpenVorlMenu(record);
    } else if (kind == "tutorial_force_vorl") {
        forceVorl(record);
    } else if (kind == "skip_button_enable") {
        // A hand already chosen enables the button now; otherwise that waits for a later call of
        // tutorialBattleLayerSelectedHand, which tests skipAllowed.
        skipAllowed = true;
        selectionOpen = true;
        if (selectedHand != -1 && handChosen) tutorialBattleLayerSelectedHand();
        if (loadOverlay(record)) addOverlayToScreen();
    } else if (kind == "tutorial_skip_button") {
        if (BattlePlayerLayer* local = battleLayer->getLocalPanel(); local != nullptr && local->getSkipButton()) {
            local->getSkipButton()->setEnabled(true);
        }
        removeExplainLayer();
        cancelHurryUp();
        if (record->getString("ccb") != nullptr) {
            pauseTimerAnimations();
            if (loadOverlay(record)) addOverlayToScreen();
        }
        enableSkipButton();
    }
}

void TutorialBattleController::runFlowKind(const std::string& kind, engine::Dictionary* record) {
    if (kind == "tutorial_next_wave") {
        nextWave();
    } else if (kind == "tutorial_next_delay") {
        playNextJsonFile();
    } else if (kind == "tutorial_description") {
        hidePopup();
        if (record->intValue("type") == 1) end(0);
        removeExplainLayer();
    } else if (kind == "tutorial_ticker") {
        BattlePlayerLayer* local = battleLayer->getLocalPanel();
        if (local == nullptr || local->getTicker() == nullptr) return;
        std::vector<std::string> messages;
        const engine::Array* lines = record->getArray("message");
        for (std::size_t i = 0; i < lines->count(); ++i) messages.push_back(lines->stringValue(i));
        local->getTicker()->setVisible(true);
        local->getTicker()->setMessages(messages);
    } else if (kind == "tutorial_wait_skill_flick") {
        waitSkillFlick(record);
    } else if (kind == "tutorial_wait_monster_info") {
        waitMonsterInfo(record);
    } else if (kind == "tutorial_hide_monster_info") {
        if (auto* local = dynamic_cast<TutorialBattlePlayerLayer*>(battleLayer->getLocalPanel())) {
            local->setMayHideInfoPopup(true);
        }
        playNextJsonFile();
    } else if (kind == "tutorial_stop_timer") {
        // The timeout goes immediately, even if the freeze itself waits for the interval;
        // otherwise it could fire in between.
        unschedule(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout));
        runLater(secondsOf(record, "interval"), [this] { stopTimer(); });
    } else if (kind == "tutorial_resume_timer") {
        // The timer moves again, and a new timeout of the record's interval begins, counted in
        // full and not from what was left at the stop.
        runLater(0, [this] { resumeTimer(); });
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout),
                     secondsOf(record, "interval"));
    } else if (kind == "tutorial_join") {
        if (auto* change = BattleEvent::TutorialChange::create(battleLayer, this, record)) change->startTeammateJoin();
    } else if (kind == "tutorial_leader_skill_start") {
        if (auto* change = BattleEvent::TutorialChange::create(battleLayer, this, record)) {
            change->finishTeammateJoin();
            change->startLeaderSkillActivate();
        }
    } else if (kind == "tutorial_leader_skill_end") {
        if (auto* change = BattleEvent::TutorialChange::create(battleLayer, this, record)) {
            change->finishLeaderSkillActivate();
        }
    } else if (kind == "tutorial_auto_select") {
        autoSelect();
    } else if (kind == "play_next_on_select") {
        // Arms the advance but leaves the selection closed, so sendKivChoice refuses picks until a
        // later step, such as skip_button_enable, opens it.
        advanceOnSelect = true;
        selectedHand = -1;
        handChosen = false;
        selectionOpen = false;
        startTimer();
        showPrompt();
        hidePopup();
    }
}

void TutorialBattleController::waitTap(const engine::Dictionary* record) {
    if (!loadOverlay(record)) return;
    const std::string layout = record->stringValue("ccb");
    QVLogger::log(QVLogger::Debug, "%s:%d ccbFileName:%s", __PRETTY_FUNCTION__, __LINE__, layout.c_str());
    const std::string stepId = stepIdOfLayout(layout);
    // Progress moves only once the overlay has loaded. With "T100_0600" set, removeExplainLayer
    // enables the vorl layer, and resumeTutorial would choose wave 2.
    TutorialManager::sharedManager()->setTutorialId(stepId);
    if (stepId == kSkillReadyStepId) readySecondHandSkill();
    addExplainLayerTouchControl();
    explainLayer->addTapAnimationWithDelay(kFirstTapHintSeconds);
    QVLogger::log(QVLogger::Debug, "%s:%d %s loaded.", __PRETTY_FUNCTION__, __LINE__, layout.c_str());
    addOverlayToScreen();
    hidePopup();
}

void TutorialBattleController::readySecondHandSkill() {
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local == nullptr) return;
    BattleLargeIcon* icon = local->getLargeHandIcons()[1];
    BattleKiv* unit = icon != nullptr ? icon->getKiv() : nullptr;
    if (unit != nullptr) {
        unit->setCooldown(0);
        unit->setMaxCooldown(7);
    }
    if (icon != nullptr) {
        icon->setSkillInvokeMode(true);
        icon->setKiv(unit);
    }
    local->onShineMax();
}

void TutorialBattleController::waitSkillFlick(const engine::Dictionary* record) {
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local == nullptr) return;
    auto* flick = new (std::nothrow) TutorialSkillFlick(local);
    if (flick == nullptr) return;
    flick->autorelease();
    battleLayer->addChild(flick, kOverlayZOrder);
    flick->setSelectCallback([this, flick, local](int hand, bool useSkill) {
        if (hand != 1 || !useSkill) return;
        local->setDelegate(battleLayer);
        // Gone on the next frame: the touch that called this is still being handled by it.
        flick->setVisible(false);
        flick->runAction(engine::RemoveSelf::create());
        removeExplainLayer();
        // Set before the advance, which then reads from "select_1".
        selectedHand = 1;
        showOwnChoice(1, true);
        playNextJsonFile();
    });
    if (!loadOverlay(record, false)) return;
    // The script does not wait for the flick: if this record is in file 3, file 4 starts now, and
    // the flick later advances once more. The overlay goes up last.
    playNextJsonFile();
    addOverlayToScreen();
}

void TutorialBattleController::waitMonsterInfo(const engine::Dictionary* record) {
    selectStart();
    // A pick must not move the script here; the next file follows when the info popup has been
    // shown.
    advanceOnSelect = false;
    if (!loadOverlay(record)) return;
    pauseCountdown();
    if (auto* local = dynamic_cast<TutorialBattlePlayerLayer*>(battleLayer->getLocalPanel())) {
        local->setInfoShownCallback([this, local] {
            local->setInfoShownCallback(nullptr);
            local->setMayHideInfoPopup(false);
            local->BattlePlayerLayer::enableUnitInfoPopup(0);
            playNextJsonFile();
        });
    }
    addExplainLayerWithTapAnimation();
}

void TutorialBattleController::nextWave() {
    // The wave being left decides the cooldowns, and wave itself has moved on by then.
    const int left = wave;
    selectedHand = -1;
    handChosen = false;
    // scriptNumber is not reset: with no jump pending, leaving wave 1 at file 12 plays
    // "wave_2/13.json", and the cleared hand drops the select part.
    wave += 1;
    selectionOpen = false;
    if (BattlePlayer* own = getPlayer(0)) {
        if (left == 1) own->setKivCooldown(0, 0, 7);
        if (left == 2) own->setKivCooldown(0, 0, 0);
    }
    playNextJsonFile();
}

void TutorialBattleController::forceOpenVorlMenu(const engine::Dictionary* record) {
    selectStart();
    advanceOnSelect = true;
    showPrompt();
    if (!loadOverlay(record)) return;
    pauseTimerAnimations();
    if (BattleVorlLayer* vorl = battleLayer->getVorlLayer()) {
        // After loadOverlay, whose hidePopup call disabled it; the player has to reach it now.
        vorl->setEnabled(true);
        vorl->setToggleCallback([this, vorl](bool) {
            // The closure goes with the callback it clears: what it needs is copied first.
            TutorialBattleController* self = this;
            BattleVorlLayer* panel = vorl;
            // Cleared first, so a later toggle neither opens the panel again nor advances the
            // script.
            panel->setToggleCallback(nullptr);
            panel->open();
            self->removeExplainLayer();
            self->playNextJsonFile();
        });
    }
    cancelHurryUp();
    addExplainLayerWithTapAnimation();
}

void TutorialBattleController::forceVorl(const engine::Dictionary* record) {
    selectStart();
    advanceOnSelect = true;
    showPrompt();
    if (!loadOverlay(record)) return;
    pauseCountdown();
    if (BattleVorlLayer* vorl = battleLayer->getVorlLayer()) {
        vorl->open();
        // Tab 0 and button 5 stay usable; the panel is kept open, and the callback accepts one
        // phrase, so the script waits for the greeting.
        vorl->disableOtherTabs(0);
        vorl->disableOtherButtons(0, kGreetingButton);
        vorl->setKeptOpen(true);
        vorl->setVorlCallback([this](const std::string& phrase) { onGreetingChosen(phrase); });
    }
    addExplainLayerWithTapAnimation();
}

void TutorialBattleController::onGreetingChosen(const std::string& phrase) {
    // Any other phrase leaves the restrictions and this callback in place.
    if (phrase != kVorlGreeting) return;
    BattleVorlLayer* vorl = battleLayer->getVorlLayer();
    if (vorl != nullptr) {
        vorl->enableAllTabs();
        vorl->enableAllButtons(0);
        // Replaces the callback that led here with one that just sends the phrase, at a random
        // height, and no longer touches the script.
        vorl->setVorlCallback([this](const std::string& text) { sendVorl(text, 0, engine::random::nextInt(0, 99)); });
    }
    sendVorl(phrase, 0, kGreetingHeight);
    if (vorl != nullptr) {
        vorl->setKeptOpen(false);
        vorl->close();
    }
    removeExplainLayer();
    runLater(kAfterGreetingSeconds, [this] { playNextJsonFile(); });
}

void TutorialBattleController::autoSelect() {
    // Acts like the timeout without its wait, but an earlier pick is not shown again.
    if (!handChosen) {
        selectedHand = 0;
        handChosen = true;
        showOwnChoice(0, false);
    }
    unschedule(static_cast<engine::SEL_SCHEDULE>(&TutorialBattleController::onKivSelectTimeout));
    pauseCountdown();
    playNextJsonFile();
}

// Runs on the battle screen, which holds this controller, so it cannot outlive it.
void TutorialBattleController::runLater(float seconds, const std::function<void()>& call) {
    // Its own sequence, beside the file's, so it does not hold up later steps. Even 0 seconds goes
    // through an action, not a direct call.
    battleLayer->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(call)));
}

void TutorialBattleController::playVorl(const engine::Dictionary* record) {
    const std::string text = record->stringValue("vorl");
    const int by = record->intValue("by");
    // A record without "y" gets a random height from 0 to 99. The values are read out now, because
    // the record may be gone when the delay ends.
    const int height = record->getNumber("y") != nullptr ? record->intValue("y") : engine::random::nextInt(0, 99);
    runLater(secondsOf(record, "delay"), [this, text, by, height] { battleLayer->showVorl(text, by, height); });
}

void TutorialBattleController::showKivChoiceLater(const engine::Dictionary* record) {
    // An invisible node of its own carries the delay, so several choices can wait side by side and
    // each cleans up its node.
    engine::Node* carrier = engine::Node::create();
    carrier->setVisible(false);
    battleLayer->addChild(carrier);
    const int by = record->intValue("by");
    const int hand = record->intValue("kiv");
    const bool skill = record->boolValue("use_skill");
    BattleLayer* screen = battleLayer;
    carrier->runAction(engine::Sequence::create(engine::DelayTime::create(secondsOf(record, "interval")),
                                                engine::CallFunc::create([screen, carrier, by, hand, skill] {
                                                    screen->kivSelect(by, hand, skill);
                                                    // Last, because this may free the running action and
                                                    // the closure with it.
                                                    carrier->removeFromParent();
                                                })));
}

void TutorialBattleController::setHandTouches(const engine::Dictionary* record, bool enabled) {
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local == nullptr) return;
    const engine::Array* doers = record->getArray("doers");
    const BattlePlayerLayer::LargeHandIcons icons = local->getLargeHandIcons();
    for (std::size_t i = 0; i < doers->count(); ++i) {
        const engine::Number* index = doers->getNumber(i);
        // Checked as a number before it becomes an index: 0 to 2 are taken, 3 or -1 are passed
        // over, and the rest of the list still counts.
        if (index == nullptr || index->doubleValue() < 0 || index->doubleValue() > kLastHandIndex) continue;
        if (BattleLargeIcon* icon = icons[static_cast<std::size_t>(index->intValue())]) icon->setLock(!enabled);
    }
    local->disablePlayerSelectAnimation(!enabled);
}

void TutorialBattleController::showStageStartDeck(const engine::Dictionary* record) {
    BattlePlayerLayer* local = battleLayer->getLocalPanel();
    if (local == nullptr || local->getDistributeNode() == nullptr) return;
    const engine::Array* players = record->getArray("players");
    // Just the first entry of players is used. An absent deck gives an empty list, and the node is
    // shown and animated all the same.
    const engine::Dictionary* first = players->getDictionary(0);
    const engine::Array* deck = first != nullptr ? first->getArray("deck") : nullptr;
    std::vector<kiv::Kiv*> units;
    // Entries that are no object or make no unit take up no slot; the count that stops the loop is
    // that of the units made.
    for (std::size_t i = 0; deck != nullptr && i < deck->count() && units.size() < BattleKivDistributeNode::kDeckSlots;
         ++i) {
        const engine::Dictionary* entry = deck->getDictionary(i);
        if (entry == nullptr) continue;
        if (kiv::Kiv* unit = kiv::Kiv::createWithLv(entry->intValue("id"), 1, 0, 0, 1)) units.push_back(unit);
    }
    local->getDistributeNode()->setVisible(true);
    local->getDistributeNode()->startAppearAnimationWithDeck(units);
}
