/*
 * Plays the earnings as a chain of callbacks. setBattleResult fills the labels and starts the
 * experience bar, or leaves that to onEnter when the screen is not on stage yet. A filled bar ends
 * in onAnimationFinished: while levels are left, it raises levelUpCounter_, plays the level-up
 * animation and waits for the popup's OK, which starts the next bar. After that the units are
 * revealed one by one, with revealIndex_ as the position and a trip to the detail screen for a
 * unit not yet known. The next button appears last and leads to the fellows or out.
 */
#include "Classes/BattleResult/DungeonEarnLayer.h"

#include <algorithm>

#include "Classes/API/BattleResult.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/BattleResult/ResultExit.h"
#include "Classes/BattleResult/ResultStageLabels.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/MasterData.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kPageTitle = "報酬受け取り";
constexpr const char* kOpenBoxKey = "openMonsterBox";
constexpr float kLevelUpAnimationHeight = 0.55f;

std::string fraction(int value, int of) { return std::to_string(value) + "/" + std::to_string(of); }

void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// The button takes the frame as its background in those states, and the frame's size.
void dressButton(engine::ControlButton* button, engine::SpriteFrame* frame,
                 std::initializer_list<engine::Control::State> states) {
    if (button == nullptr || frame == nullptr) return;
    for (engine::Control::State state : states) button->setBackgroundSpriteFrameForState(frame, state);
    button->setPreferredSize(frame->getOriginalSize());
    button->setContentSize(frame->getOriginalSize());
}

}  // namespace

DungeonEarnLayer* DungeonEarnLayer::create() { return engine::create<DungeonEarnLayer>(); }

DungeonEarnLayer* DungeonEarnLayer::create(HomeApi::BattleResult* request) {
    auto* screen = dynamic_cast<DungeonEarnLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonEarnLayer));
    if (screen != nullptr) screen->setBattleResult(request);
    return screen;
}

DungeonEarnLayer::DungeonEarnLayer() {
    members_.add("mainStatusBar", mainStatusBar_)
        .add("titleHeader", titleHeader)
        .add("resultNode", resultNode_)
        .add("expBarNode", expBarNode_)
        .add("dungeonLevelUpInfoLayer", levelUpInfo_)
        .add("nextButton", nextButton_)
        .add("areaNameLabel", areaNameLabel_)
        .add("stageNameLabel", stageNameLabel_)
        .add("coinLabel", coinLabel_)
        .add("expLabel", expLabel_)
        .add("materialLabel", materialLabel_)
        .add("expBar", expBar_)
        .add("animBack", animBack_)
        .add("hardSprite", hardSprite_)
        .add("getUnitNode", getUnitNode_);
    for (int i = 0; i < kUnitButtons; ++i) {
        members_.add("faceIcon" + std::to_string(i + 1), unitButtons_[static_cast<std::size_t>(i)]);
    }
}

DungeonEarnLayer::~DungeonEarnLayer() {
    for (kiv::Kiv* unit : obtainedUnits_) unit->release();
    // The popup and the animation point back to this screen; clearing that keeps one that is held
    // elsewhere from calling a destroyed object.
    if (levelUpInfo_ != nullptr) levelUpInfo_->setDelegate(nullptr);
    if (auto* animation = dynamic_cast<engine::SamNode*>(getChildByTag(kLevelUpAnimationTag))) {
        animation->setListener(nullptr);
    }
}

std::string DungeonEarnLayer::getPageTitle() { return kPageTitle; }

bool DungeonEarnLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonEarnLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonEarnLayer>(this, name,
                                                 {{"onNextPushed", &DungeonEarnLayer::onNextPushed},
                                                  {"onMonsterButtonPushed", &DungeonEarnLayer::onMonsterButtonPushed}});
}

void DungeonEarnLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    ResultStageLabels::shadow(areaNameLabel_, stageNameLabel_);
    // Later steps bring these back: the result node in setBattleResult, the bar in
    // startExpAnimation, the popup in showLevelUpInfo and the button in setNextVisible.
    for (engine::Node* hidden : {static_cast<engine::Node*>(nextButton_), resultNode_, expBarNode_,
                                 static_cast<engine::Node*>(hardSprite_), static_cast<engine::Node*>(levelUpInfo_)}) {
        showNode(hidden, false);
    }
    for (engine::ControlButton* button : unitButtons_) showNode(button, false);
    if (levelUpInfo_ != nullptr) {
        levelUpInfo_->setDelegate(this);
        levelUpInfo_->setLocalZOrder(kPopupZ);
    }
    // Stays null when the layout has no bar; startExpAnimation then waits out the same time
    // without one.
    if (expBar_ != nullptr) expProgress_ = kiv::convertSpriteToProgressBar(expBar_);
    if (mainStatusBar_ != nullptr) {
        mainStatusBar_->setAutoUpdateOff(true);
        mainStatusBar_->setEnabled(false);
    }
}

// k counts levels above the one before the battle: with beforeLv 10, k = 2 looks up level 12. Null
// means the table has no such row, so test the pointer before use. It points into levelTable_ and
// must not be kept once that table is replaced.
const LevelInfo* DungeonEarnLayer::getLevelInfo(int k) const {
    const auto found = levelTable_.find(result_.beforeLv + k);
    return found != levelTable_.end() ? &found->second : nullptr;
}

// The request is not retained; whatever later steps need is taken from it here.
void DungeonEarnLayer::setBattleResult(HomeApi::BattleResult* request) {
    if (request == nullptr) return;
    result_ = request->getResult();
    fellows_ = request->getFellows();
    levelTable_ = request->getLevelUpInfo();
    for (const kiv::RawUnitInfo& raw : result_.obtainedKivs) {
        kiv::Kiv* unit = kiv::Kiv::createWithExp(raw.id, raw.xp, raw.skillLv, raw.actionXp, raw.characterId);
        if (unit == nullptr) continue;
        // Kept alive for the later reveal; the destructor releases it.
        unit->retain();
        obtainedUnits_.push_back(unit);
    }
    ResultStageLabels::show(result_, areaNameLabel_, stageNameLabel_, hardSprite_);
    if (coinLabel_ != nullptr) coinLabel_->setString(std::to_string(result_.coin));
    if (materialLabel_ != nullptr) materialLabel_->setString(std::to_string(result_.material));
    if (expLabel_ != nullptr) {
        // The level before the battle decides: a player who started at the top sees "Lv.MAX"
        // instead of an amount, one who only reached it now sees the amount.
        const bool levelMax = result_.beforeLv == kiv::MasterData::getMaxPlayerLevel();
        expLabel_->setString(levelMax ? "Lv.MAX" : std::to_string(result_.xp));
    }
    showNode(resultNode_, true);
    // Row 0 is the level before the battle, so the old stamina is set against the old maximum,
    // such as 12/40.
    if (const LevelInfo* level = getLevelInfo(0); level != nullptr && mainStatusBar_ != nullptr) {
        mainStatusBar_->setStaminaLabel(fraction(result_.beforeStamina, level->staminaMax));
    }
    showObtainedKivsRarity();
    // The count runs on the screen's own timers, so it starts once the screen is on stage.
    if (isRunning()) {
        startExpAnimation();
    } else {
        countPending_ = true;
    }
}

void DungeonEarnLayer::showObtainedKivsRarity() {
    for (int i = 0; i < kUnitButtons; ++i) {
        engine::ControlButton* button = unitButtons_[static_cast<std::size_t>(i)];
        if (button == nullptr) continue;
        kiv::Kiv* unit = obtainedUnitAt(i);
        button->setVisible(unit != nullptr);
        if (unit == nullptr) continue;
        const std::string icon = BattleMenuLayer::dropIconFileOf(unit->getRarity());
        // Only the disabled state gets the rarity picture, and the button is then disabled, so the
        // rarity is what shows. showMonster dresses the enabled states and enables the button to
        // reveal the unit.
        if (!icon.empty()) dressButton(button, kiv::createSpriteFrame(icon), {engine::Control::State::DISABLED});
        button->setEnabled(false);
    }
}

// --- The experience bar ------------------------------------------------------------------------

void DungeonEarnLayer::startExpAnimation() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    showNode(expBarNode_, true);
    Player* player = DataManager::sharedDataManager()->getPlayer();
    // True on the last stretch. From level 10 to 12 the calls come with the counter at 0, 1 and 2,
    // and only the third gets in here, where the status bar's automatic update is switched back
    // on.
    if (levelUpCounter_ >= result_.afterLv - result_.beforeLv) {
        if (mainStatusBar_ != nullptr) mainStatusBar_->setAutoUpdateOff(false);
        // At the top level there is no further level to fill towards, so the bar is set full and
        // the chain moves on at once.
        if (player->isLevelMax()) {
            if (expProgress_ != nullptr) expProgress_->setPercentage(100);
            onAnimationFinished();
            return;
        }
    }
    double from = 0;
    double to = 0;
    setExpPercent(from, to);
    auto* finished = engine::CallFunc::create([this] { onAnimationFinished(); });
    if (expProgress_ != nullptr) {
        expProgress_->runAction(engine::Sequence::create(
            engine::ProgressFromTo::create(kBarSeconds, static_cast<float>(from), static_cast<float>(to)), finished));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(kBarSeconds), finished));
    }
    if (mainStatusBar_ != nullptr) {
        mainStatusBar_->runExpProgressBarAction(
            engine::ProgressFromTo::create(kBarSeconds, static_cast<float>(from), static_cast<float>(to)));
    }
    // afterXp is the final total, so every stretch writes the same value, not a running one.
    player->setXp(result_.afterXp);
    expSound_ = kiv::playSoundEffect(SoundNames::N44_SE_EXP, false);
}

// Gives the bar's start and end in percent of the current level, held between 0 and 100. Say
// levels begin at 100, 200 and 400 experience and the player goes from 150 to 350: the first
// stretch runs from 50 to 100 (250 before the limit), the second from 0 (-25 before the limit) to
// 75.
void DungeonEarnLayer::setExpPercent(double& from, double& to) {
    const LevelInfo* level = getLevelInfo(levelUpCounter_);
    const LevelInfo* next = getLevelInfo(levelUpCounter_ + 1);
    // A missing row, such as none above the last level, leaves the bar empty.
    if (level == nullptr || next == nullptr) {
        from = to = 0;
        return;
    }
    const double span = next->xp - level->xp;
    // A level that needs no experience is full at once.
    if (span <= 0) {
        from = to = 100;
        return;
    }
    from = std::max(0.0, (result_.beforeXp - level->xp) * 100 / span);
    to = std::min(100.0, (result_.afterXp - level->xp) * 100 / span);
}

void DungeonEarnLayer::onAnimationFinished() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    stopExpSound();
    if (levelUpCounter_ < result_.afterLv - result_.beforeLv) {
        // Raised before the animation starts, because levelUpAnimation goes straight on to
        // showLevelUpInfo when nothing can be played, and that reads the counter as the new level.
        ++levelUpCounter_;
        levelUpAnimation();
        if (mainStatusBar_ != nullptr) mainStatusBar_->setLvLabel(std::to_string(result_.beforeLv + levelUpCounter_));
        setStaminaBarFull(levelUpCounter_);
        return;
    }
    if (obtainedUnits_.empty()) {
        setNextVisible(true);
        return;
    }
    scheduleOnce([this](float) { openMonsterBox(); }, kRevealInterval, kOpenBoxKey);
}

void DungeonEarnLayer::setStaminaBarFull(int levelUpCount) {
    if (mainStatusBar_ == nullptr) return;
    mainStatusBar_->setStaminaProgressBar(100);
    if (const LevelInfo* level = getLevelInfo(levelUpCount)) {
        mainStatusBar_->setStaminaLabel(fraction(level->staminaMax, level->staminaMax));
    }
}

void DungeonEarnLayer::stopExpSound() {
    // The handle is dropped after stopping, so further calls from the OK press or the next button
    // do nothing until a new sound starts.
    if (expSound_) kiv::stopSoundEffect(*expSound_);
    expSound_.reset();
}

void DungeonEarnLayer::stopLevelUpSound() {
    if (levelUpSound_) kiv::stopSoundEffect(*levelUpSound_);
    levelUpSound_.reset();
}

// --- Level-ups ---------------------------------------------------------------------------------

void DungeonEarnLayer::levelUpAnimation() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    levelUpSound_ = kiv::playSoundEffect(SoundNames::JINGLE_LEVELUP_USER, false);
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(kLevelUpAnimation, kLevelUpAnimationId, this);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    animation->setPosition(engine::Vec2(window.width / 2, window.height * kLevelUpAnimationHeight));
    // The tag is how onSectionEnd and the destructor find this node again.
    addChild(animation, kLevelUpAnimationZ, kLevelUpAnimationTag);
    // An animation that cannot play must not hold the count.
    if (!animation->playSection("motion_start")) onSectionEnd(kLevelUpAnimationId, "pause");
}

// motion_start leads into pause, and the end of pause leads to the popup. If pause cannot be
// started, the end of motion_start counts as the end of the whole animation, so the count still
// goes on.
void DungeonEarnLayer::onSectionEnd(int animationId, const std::string& section) {
    if (animationId != kLevelUpAnimationId) return;
    auto* animation = dynamic_cast<engine::SamNode*>(getChildByTag(kLevelUpAnimationTag));
    if (section == "motion_start" && animation != nullptr && animation->playSection("pause")) return;
    if (section != "motion_start" && section != "pause") return;
    if (animation != nullptr) {
        animation->setListener(nullptr);
        animation->removeFromParent();
    }
    showLevelUpInfo();
}

void DungeonEarnLayer::onTimeEvent(int, const std::string&, int) {}

void DungeonEarnLayer::showLevelUpInfo() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // With no popup there is no OK press to wait for, so the next bar starts here.
    if (levelUpInfo_ == nullptr) {
        startExpAnimation();
        return;
    }
    levelUpInfo_->setVisible(true);
    // The counter already stands at the new level: on the first level-up from 10 it is 1, giving
    // rows 11 and 10.
    levelUpInfo_->setLevelInfo(getLevelInfo(levelUpCounter_), getLevelInfo(levelUpCounter_ - 1));
    setNextVisible(false);
}

void DungeonEarnLayer::onOkPushed(DungeonLevelUpInfoLayer* popup) {
    if (popup != nullptr) popup->setVisible(false);
    QVLogger::log(QVLogger::Debug, "%s:%d _levelUpCounter:%d", __PRETTY_FUNCTION__, __LINE__, levelUpCounter_);
    stopExpSound();
    startExpAnimation();
}

// --- The obtained units ------------------------------------------------------------------------

kiv::Kiv* DungeonEarnLayer::obtainedUnitAt(int index) const {
    // Null past the end of the list is also how openMonsterBox and showMonster learn that nothing
    // is left.
    if (index < 0 || index >= static_cast<int>(obtainedUnits_.size())) return nullptr;
    return obtainedUnits_[static_cast<std::size_t>(index)];
}

void DungeonEarnLayer::openMonsterBox() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    kiv::Kiv* unit = obtainedUnitAt(revealIndex_);
    if (unit == nullptr) return;
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    if (settings->isKnownKivId(unit->getId())) {
        showMonster();
        return;
    }
    // Marked before the detail opens, so a second copy of the same unit in this result is already
    // known and skips the detail.
    settings->setKnownKivId(unit->getId(), true);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // The detail normally waits for the fade-out; without that timeline it opens directly, since
    // no end of animation would be reported.
    if (manager == nullptr || !manager->hasSequence(kFadeOutTimeline)) {
        transitionTofirstGetMonsterInfo();
        return;
    }
    manager->setDelegate(this);
    manager->runAnimationsForSequenceNamed(kFadeOutTimeline);
}

void DungeonEarnLayer::completedAnimationSequenceNamed(const std::string& name) {
    if (name != kFadeOutTimeline) {
        QVLayer::completedAnimationSequenceNamed(name);
        return;
    }
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    transitionTofirstGetMonsterInfo();
}

void DungeonEarnLayer::transitionTofirstGetMonsterInfo() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Set before the detail opens, since onEnter reads it when this screen comes back and
    // continues the reveal there.
    returning_ = true;
    if (!openDetailOf(revealIndex_)) {
        // Without a detail screen the reveal goes on here.
        returning_ = false;
        showMonster();
    }
}

// Serves the reveal and taps on a unit's button alike. It builds a fresh unit from the raw record
// and says whether a detail screen opened, which tells the reveal whether to wait for onEnter.
bool DungeonEarnLayer::openDetailOf(int index) {
    if (index < 0 || index >= static_cast<int>(result_.obtainedKivs.size())) return false;
    const kiv::RawUnitInfo& raw = result_.obtainedKivs[static_cast<std::size_t>(index)];
    kiv::Kiv* unit = kiv::Kiv::createWithExp(raw.id, raw.xp, raw.skillLv, raw.actionXp, raw.characterId);
    MonsterInfoLayer* detail = unit != nullptr ? MonsterInfoLayer::showMonsterInfoWithKiv(unit) : nullptr;
    if (detail == nullptr) return false;
    detail->setPlusStatusVisible(false);
    return true;
}

void DungeonEarnLayer::onEnter() {
    QVLayer::onEnter();
    if (countPending_) {
        countPending_ = false;
        startExpAnimation();
    }
    if (!returning_) return;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
        manager != nullptr && manager->hasSequence(kFadeInTimeline)) {
        manager->runAnimationsForSequenceNamed(kFadeInTimeline);
    }
    // Cleared here so that coming back from a detail opened by a tap does not reveal another unit.
    returning_ = false;
    showMonster();
}

// Turns over the unit at revealIndex_ and schedules the next one. Units beyond the last button
// have no picture to show but still advance the index, so new ones among them get their detail
// screen.
void DungeonEarnLayer::showMonster() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    kiv::Kiv* unit = obtainedUnitAt(revealIndex_);
    if (unit == nullptr) return;
    if (revealIndex_ < kUnitButtons) {
        kiv::playSoundEffect(SoundNames::SE_OPEN, false);
        engine::ControlButton* button = unitButtons_[static_cast<std::size_t>(revealIndex_)];
        dressButton(button, unit->createSquareIconSpriteFrame(),
                    {engine::Control::State::NORMAL, engine::Control::State::SELECTED,
                     engine::Control::State::HIGHLIGHTED});
        if (button != nullptr) button->setEnabled(true);
    }
    ++revealIndex_;
    // The next button waits for the last unit and stays away while the popup is open.
    if (revealIndex_ < static_cast<int>(obtainedUnits_.size())) {
        scheduleOnce([this](float) { openMonsterBox(); }, kRevealInterval, kOpenBoxKey);
    } else if (levelUpInfo_ == nullptr || !levelUpInfo_->isVisible()) {
        setNextVisible(true);
    }
}

void DungeonEarnLayer::onMonsterButtonPushed(engine::Ref* sender, engine::Control::EventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The tag carries the index: a button tagged kFirstUnitButtonTag + 2 opens unit 2, the third
    // one. openDetailOf turns down an index out of range.
    openDetailOf(button->getTag() - kFirstUnitButtonTag);
}

// --- Leaving -----------------------------------------------------------------------------------

void DungeonEarnLayer::setNextVisible(bool visible) { showNode(nextButton_, visible); }

void DungeonEarnLayer::onNextPushed(engine::Ref*, engine::Control::EventType) {
    // The outro takes time, and a second tap during it must not run gotoNext twice.
    if (leaving_) return;
    leaving_ = true;
    stopExpSound();
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    animationWithCallback([this] { gotoNext(); }, kOutroTimeline);
}

void DungeonEarnLayer::gotoNext() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Fellows go first when there are some; if their screen cannot be made, the code falls through
    // to the ordinary exit.
    if (!fellows_.empty()) {
        auto* fellows = dynamic_cast<DungeonFellowsLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonFellowsLayer));
        if (fellows != nullptr) {
            fellows->setResult(result_);
            fellows->setFellows(fellows_);
            kiv::transitionTo(fellows);
            return;
        }
    }
    ResultExit::leave(result_);
}
