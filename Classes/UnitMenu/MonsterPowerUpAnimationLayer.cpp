/*
 * Plays the result of a power-up as a chain of phases, with state_ deciding what a tap does in
 * each. onNodeLoaded prepares the animations and a copy of the unit as it was; onEnter starts the
 * chain, which then moves on through section ends, action callbacks and named timers. The level
 * gauge loops between updateLvUpInfo and animationXp, the action gauge between
 * beginActionLvAnimation and afterActionStep. Both compare before_ with the grown unit, which is
 * looked up anew through the controller's index, so that index must stay unchanged until the layer
 * leaves.
 */
#include "Classes/UnitMenu/MonsterPowerUpAnimationLayer.h"

#include <algorithm>

#include "Classes/ActionLvMasterDataManager.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kMotionStart = "motion_start";
// Timers are scheduled under names so that a tap can cancel a pending step before it starts a
// later one.
constexpr const char* kGaugeStepKey = "powerup_gauge_step";
constexpr const char* kSkillLevelUpRemovalKey = "powerup_skill_levelup_removal";
constexpr const char* kActionPhaseKey = "powerup_action_phase";
constexpr const char* kRouletteRefreshKey = "powerup_roulette_refresh";
constexpr const char* kActionStepKey = "powerup_action_step";
constexpr float kGaugeSeconds = 0.5f;
// Pause after a level-up before the gauge runs again; it is counted from the moment the level
// rises, not from the end of the level-up animation.
constexpr float kLevelPauseSeconds = 0.9f;
constexpr float kDimmedMusic = 0.3f;

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// One of a pair shown: the maximum mark when the value is at its maximum, the value otherwise.
void showValueOrMax(engine::Node* value, engine::Node* maxMark, bool atMax) {
    setShown(value, !atMax);
    setShown(maxMark, atMax);
}

// Keeps the bar's starting value within 0 to 100, whatever the experience calculation returns.
float clampPercent(float percent) { return std::clamp(percent, 0.0f, 100.0f); }

// Turns the fraction into whole percent and cuts off the rest: 0.357 becomes 35.
int percentOfAction(const kiv::Kiv* unit) { return static_cast<int>(unit->calcActionXpPerNextLv() * 100); }

// A maximum below 1 means the unit has no action levels to fill, so it never counts as being at
// the maximum; without that test, level 0 of 0 would show the mark.
bool actionAtMax(const kiv::Kiv* unit) {
    return unit->getMaxActionLv() >= 1 && unit->actionLv >= unit->getMaxActionLv();
}

// The first picture of a series has no number: n = 1 gives the bare stem, n = 2 gives the stem
// followed by "_2".
std::string numbered(const std::string& stem, int n) { return stem + (n == 1 ? "" : "_" + std::to_string(n)); }

}  // namespace

MonsterPowerUpAnimationLayer* MonsterPowerUpAnimationLayer::create() {
    return engine::create<MonsterPowerUpAnimationLayer>();
}

MonsterPowerUpAnimationLayer::MonsterPowerUpAnimationLayer() {
    // The names must match those in the layout, since onAssignMember finds the field to fill by
    // name.
    members_.add("expBar", expBarSprite_)
        .add("expBarLayer", expBarLayer_)
        .add("levelupNode", levelupNode_)
        .add("successNode", successNode_)
        .add("status", status_)
        .add("baseLv", baseLv_)
        .add("baseHP", baseHP_)
        .add("baseAttack", baseAttack_)
        .add("baseInt", baseInt_)
        .add("baseSkillLv", baseSkillLv_)
        .add("afterLv", afterLv_)
        .add("afterHP", afterHP_)
        .add("afterAttack", afterAttack_)
        .add("afterInt", afterInt_)
        .add("afterSkillLv", afterSkillLv_)
        .add("baseLvMax", baseLvMax_)
        .add("afterLvMax", afterLvMax_)
        .add("baseSkillLvMax", baseSkillLvMax_)
        .add("afterSkillLvMax", afterSkillLvMax_)
        .add("actionLvNode", actionLvNode_)
        .add("baseActionLv", baseActionLv_)
        .add("afterActionLv", afterActionLv_)
        .add("baseActionLvMax", baseActionLvMax_)
        .add("afterActionLvMax", afterActionLvMax_)
        .add("actionExpBar", actionExpBarSprite_);
    // Layout names count from 1 and the array from 0, so "roulette1" fills roulette_[0] and
    // "roulette6" fills roulette_[5].
    for (std::size_t cell = 0; cell < kRouletteCells; ++cell) {
        members_.add("roulette" + std::to_string(cell + 1), roulette_[cell]);
    }
}

MonsterPowerUpAnimationLayer::~MonsterPowerUpAnimationLayer() {
    // These are the animations created with this layer as listener. Clearing it keeps a node that
    // outlives the layer from reporting to a destroyed object. successText_ and skillLevelUp_ may
    // already be null, as they are removed once played.
    for (engine::SamNode* node : {main_, levelUp_, successText_, skillLevelUp_}) {
        if (node != nullptr) node->setListener(nullptr);
    }
    // Pairs with the retain in onNodeLoaded; before_ is still null when that method gave up early.
    if (before_ != nullptr) before_->release();
}

// --- Names ---------------------------------------------------------------------------------------

std::string MonsterPowerUpAnimationLayer::successTextFile(int grade) {
    if (grade == 2) return "sam/success/kyouka_text_daiseikou.sam";
    if (grade == 3) return "sam/success/kyouka_text_chouseikou.sam";
    return "sam/success/kyouka_text_seikou.sam";
}

// The base uses odd square names: sizes 0, 1 and 2 give 1x1, 3x3 and 5x5. A material puts 20 plus
// its size before its place, so size 1 at place 3 gives "kyouka_sac_21x3.png".
std::string MonsterPowerUpAnimationLayer::unitImageName(int size, int place) {
    if (size < 0 || size > 2) return "";
    if (place == 0) return "kyouka_sac_" + std::to_string(1 + 2 * size) + "x" + std::to_string(1 + 2 * size) + ".png";
    return "kyouka_sac_" + std::to_string(20 + size) + "x" + std::to_string(place) + ".png";
}

// Shadows take the even numbers between the base pictures: sizes 0, 1 and 2 give 2x2, 4x4 and 6x6.
std::string MonsterPowerUpAnimationLayer::baseShadowImageName(int size) {
    if (size < 0 || size > 2) return "";
    return "kyouka_sac_" + std::to_string(2 + 2 * size) + "x" + std::to_string(2 + 2 * size) + ".png";
}

// The numbers run down as the slot goes up. Slot 1 gives 140x140_9, 140x140_10, 140x229_5 and
// 308x263_5; slot 5 gives 140x140, 140x140_2, 140x229 and 308x263, the number 1 being left out.
// Slots outside 1 to 5 give numbers that do not belong to a slot.
std::array<std::string, 4> MonsterPowerUpAnimationLayer::slotEffectImageNames(int slot) {
    return {numbered("kyouka_sac_140x140", 11 - 2 * slot) + ".png", numbered("kyouka_sac_140x140", 12 - 2 * slot) + ".png",
            numbered("kyouka_sac_140x229", 6 - slot) + ".png", numbered("kyouka_sac_308x263", 6 - slot) + ".png"};
}

// --- Loading -------------------------------------------------------------------------------------

kiv::Kiv* MonsterPowerUpAnimationLayer::grown() const {
    const std::vector<kiv::Kiv*> box = DataManager::sharedDataManager()->getPlayer()->getKivs();
    const int index = MonsterPowerUpController::sharedController()->getKivIndex();
    if (index < 0 || index >= static_cast<int>(box.size())) return nullptr;
    return box[static_cast<std::size_t>(index)];
}

// Goes through world coordinates because the marker may sit deep in the layout while the
// animations are direct children of this layer. Without a marker or its parent, the middle of the
// layer is used.
engine::Vec2 MonsterPowerUpAnimationLayer::placeOf(engine::Node* marker) const {
    if (marker == nullptr || marker->getParent() == nullptr) return engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    return convertToNodeSpace(marker->getParent()->convertToWorldSpace(marker->getPosition()));
}

// With reports set, the layer becomes the node's listener and hears its section ends under the
// given id. An animation created so must also be cleared in the destructor.
engine::SamNode* MonsterPowerUpAnimationLayer::makeAnimation(const std::string& file, int id, bool reports, int zOrder,
                                                            const engine::Vec2& at) {
    engine::SamNode* node = kiv::createSuperAnimNodeFromFile(file, id, reports ? this : nullptr);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(at);
    addChild(node, zOrder);
    return node;
}

void MonsterPowerUpAnimationLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    kiv::Kiv* grownUnit = grown();
    if (grownUnit == nullptr || controller->getRequestKivIds().empty()) {
        // Nothing to show for a unit the box does not hold: a new power-up instead.
        QVLogger::log(QVLogger::Debug, "%s:%d result %d outside the box", __PRETTY_FUNCTION__, __LINE__,
                      controller->getKivIndex());
        // onEnter reads this flag and returns before it touches main_, which is never created on
        // this path.
        leftAtOnce_ = true;
        controller->reset();
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Keeps taps from reaching whatever lies below while the result plays.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    success_ = controller->getSuccess();
    requestKivIds_ = controller->getRequestKivIds();
    // A null marker places the main animation in the middle of the layer.
    main_ = makeAnimation(kMainFile, kMainAnimation, true, 211, placeOf(nullptr));
    levelUp_ = makeAnimation(levelUpFile_, kLevelUpAnimation, true, 213, placeOf(levelupNode_));
    levelUp_->setVisible(false);
    successText_ = makeAnimation(successTextFile(success_), kSuccessTextAnimation, true, 12, placeOf(successNode_));
    skillLevelUp_ = makeAnimation(kSkillLevelUpFile, kSkillLevelUpAnimation, true, 4014, placeOf(levelupNode_));
    actionLevelUp_ = makeAnimation(kActionLevelUpFile, 0, false, 211, engine::Vec2(320, 338));
    actionLevelUp_->setVisible(false);
    actionEffect_ = makeAnimation(kActionEffectFile, 0, false, 213, engine::Vec2(320, 115));
    actionEffect_->setVisible(false);
    if (expBarLayer_ != nullptr) {
        expBarLayer_->setLocalZOrder(100);
        expBarLayer_->setVisible(false);
    }
    // The horizontal scales are read before the sprites are converted, then set on the new bars so
    // that these keep the width given in the layout.
    const float expScale = expBarSprite_ != nullptr ? expBarSprite_->getScaleX() : 1.0f;
    const float actionScale = actionExpBarSprite_ != nullptr ? actionExpBarSprite_->getScaleX() : 1.0f;
    expBar_ = kiv::convertSpriteToProgressBar(expBarSprite_);
    actionExpBar_ = kiv::convertSpriteToProgressBar(actionExpBarSprite_);
    if (expBar_ != nullptr) expBar_->setScaleX(expScale);
    if (actionExpBar_ != nullptr) actionExpBar_->setScaleX(actionScale);
    // From here on the bars stand in for the sprites, so the old pointers are dropped to prevent
    // later use.
    expBarSprite_ = actionExpBarSprite_ = nullptr;

    dressMainAnimation();
    // The box already holds the grown unit, so the earlier one is rebuilt from the experience and
    // skill level the controller kept. The first requested id is the base; the nature comes from
    // the grown unit.
    before_ = kiv::Kiv::createWithExp(requestKivIds_.front(), controller->getBeforeXp(), controller->getBeforeSkillLv(),
                                      controller->getBeforeActionXp(), grownUnit->natureId);
    // Needed because before_ is read through all later phases, long after this call has returned.
    before_->retain();
    startLv_ = currentLv_ = before_->lv;
    targetLv_ = grownUnit->lv;
    startActionLv_ = currentActionLv_ = before_->actionLv;
    targetActionLv_ = grownUnit->actionLv;
    showBeforeValues();
}

void MonsterPowerUpAnimationLayer::dressMainAnimation() {
    const int placesUsed = static_cast<int>(requestKivIds_.size());
    // The id list holds the base first, so its size is also the first free material slot. With a
    // base and two materials the size is 3 and slots 3 to 5 are blanked; the lower limit of 1
    // keeps the loop from asking for slot 0.
    for (int slot = std::max(placesUsed, 1); slot <= kMaterialSlots; ++slot) {
        for (const std::string& image : slotEffectImageNames(slot)) main_->replaceSprite(image, kUnusedSlotImage);
    }
    for (int place = 0; place < placesUsed && place <= kMaterialSlots; ++place) {
        const int id = requestKivIds_[static_cast<std::size_t>(place)];
        const int size = static_cast<int>(kiv::KivMasterDataManager::recordOf(id).size);
        const std::string picture = unitImageName(size, place);
        // A size without pictures leaves the animation's own image in place.
        if (picture.empty()) continue;
        main_->replaceSprite(picture, kiv::getHomeImageName(id));
        if (place == 0) {
            main_->replaceSprite(baseShadowImageName(size), kiv::getHomeShadowFileName(static_cast<kiv::MonsterSize>(size)));
        }
    }
}

void MonsterPowerUpAnimationLayer::showSkill(const kiv::Kiv* unit, engine::Label* level, engine::Sprite* maxMark) {
    // A unit without a skill shows "-" and never the maximum mark. The label is shown again
    // explicitly because an earlier call may have hidden it.
    if (unit->getSkill().id < 1) {
        setShown(maxMark, false);
        setText(level, "-");
        setShown(level, true);
        return;
    }
    setText(level, std::to_string(unit->getSkillLv()));
    showValueOrMax(level, maxMark, unit->isMaxSkillLv());
}

void MonsterPowerUpAnimationLayer::showBeforeValues() {
    setText(baseLv_, std::to_string(startLv_));
    setText(baseHP_, std::to_string(before_->hp));
    setText(baseAttack_, std::to_string(before_->attack));
    setText(baseInt_, std::to_string(before_->intelligence));
    setText(baseActionLv_, std::to_string(startActionLv_));
    showValueOrMax(baseActionLv_, baseActionLvMax_, actionAtMax(before_));
    showSkill(before_, baseSkillLv_, baseSkillLvMax_);
    showValueOrMax(baseLv_, baseLvMax_, before_->lv >= before_->getMaxLv());
    // The new values stay hidden until setCurrentStatus or updateActionLv has something to put in
    // them.
    for (engine::Node* item : {static_cast<engine::Node*>(afterLv_), static_cast<engine::Node*>(afterHP_),
                               static_cast<engine::Node*>(afterAttack_), static_cast<engine::Node*>(afterInt_),
                               static_cast<engine::Node*>(afterSkillLv_), static_cast<engine::Node*>(afterLvMax_),
                               static_cast<engine::Node*>(afterSkillLvMax_), static_cast<engine::Node*>(afterActionLv_),
                               static_cast<engine::Node*>(afterActionLvMax_)}) {
        setShown(item, false);
    }
    for (std::size_t cell = 0; cell < kRouletteCells; ++cell) {
        if (roulette_[cell] != nullptr) roulette_[cell]->setAction(before_->getAction(static_cast<int>(cell)), true);
    }
}

// --- Phases --------------------------------------------------------------------------------------

void MonsterPowerUpAnimationLayer::onEnter() {
    engine::Layer::onEnter();
    if (leftAtOnce_) {
        // Moved once the scene runs: a move asked for while it is being made would be overridden.
        kiv::transitionTo(LayoutNames::MonsterPowerUpBaseLayer);
        return;
    }
    state_ = kOpening;
    // The id is kept so that a tap during the opening can stop the sound.
    openingSoundId_ = kiv::playSoundEffect(SoundNames::SE_KYOUKA_LIGHT, false);
    main_->playSection(kMotionStart);
}

// Moves the chain on when an animation finishes. The main animation matters only for its two
// opening sections; the ends of the others it plays later have no effect. The level-up animation
// falls to the default case, as the gauge is paced by a timer.
void MonsterPowerUpAnimationLayer::onSectionEnd(int id, const std::string& section) {
    switch (id) {
        case kMainAnimation:
            if (section == kMotionStart) {
                main_->playSection("plist");
            } else if (section == "plist") {
                playSumSuccess();
            }
            break;
        case kSuccessTextAnimation:
            initGuageAppear();
            break;
        case kSkillLevelUpAnimation:
            if (skillLevelUp_ != nullptr) skillLevelUp_->pause();
            // Removal comes a moment later through the scheduler, and from there the chain
            // continues to the action phase.
            scheduleOnce([this](float) { removeSkillLevelUp(); }, 0.1f, kSkillLevelUpRemovalKey);
            break;
        default:
            break;
    }
}

void MonsterPowerUpAnimationLayer::onTimeEvent(int, const std::string&, int) {}

void MonsterPowerUpAnimationLayer::removeSkillLevelUp() {
    if (skillLevelUp_ != nullptr) {
        skillLevelUp_->setListener(nullptr);
        skillLevelUp_->removeFromParent();
        skillLevelUp_ = nullptr;
    }
    endLvupAniamtion();
}

// Reached from the end of the main opening or from a tap that cuts it short. Setting the state
// first makes further taps do nothing until the gauge appears.
void MonsterPowerUpAnimationLayer::playSumSuccess() {
    state_ = kSuccessText;
    if (successText_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::JINGLE_REINFORCE, false);
    // The music stays lowered through the whole result; the tap that leaves restores it.
    kiv::setBGMVolumeRatio(kDimmedMusic);
    main_->playSection("seikou");
    successText_->playSection(kMotionStart);
}

void MonsterPowerUpAnimationLayer::initGuageAppear() {
    state_ = kGauge;
    if (successText_ != nullptr) {
        successText_->setListener(nullptr);
        successText_->removeFromParent();
        successText_ = nullptr;
    }
    setShown(expBarLayer_, true);
    setShown(actionLvNode_, false);
    if (status_ == nullptr) {
        main_->playSection("guage_appear");
        updateLvUpInfo(false);
        return;
    }
    // The status panel grows from nothing, and the gauge starts only once it has its full size.
    // Without a panel, the branch above starts the gauge at once.
    status_->setScale(0);
    status_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.0f), engine::CallFunc::create([this] {
        main_->playSection("guage_appear");
        updateLvUpInfo(false);
    })));
}

// Runs the bar once for currentLv_. From level 5 at 40% to level 7 at 20% there are three runs: 40
// to 100, 0 to 100, then 0 to 20. animationXp raises the level between them.
void MonsterPowerUpAnimationLayer::updateLvUpInfo(bool byTap) {
    kiv::Kiv* target = grown();
    if (target == nullptr) return;
    float from = currentLv_ == before_->lv ? static_cast<float>(before_->expPercentToNextLv()) : 0.0f;
    float to = currentLv_ == targetLv_ ? static_cast<float>(target->expPercentToNextLv()) : 100.0f;
    // At the highest level there is no next one to fill towards, so the bar stays full; the run
    // still takes its time and calls animationXp.
    if (currentLv_ == target->getMaxLv()) from = to = 100.0f;
    setShown(skillLevelUp_, false);
    setShown(levelUp_, false);
    if (expBar_ == nullptr) return;
    // Also drops the callback of a run in progress. Otherwise a tap would leave two chains, both
    // raising currentLv_.
    expBar_->stopAllActions();
    expBar_->setPercentage(clampPercent(from));
    if (byTap) {
        // A tap may fall in the pause between two levels; the waiting step would restart the bar
        // in the middle of the new run.
        unschedule(kGaugeStepKey);
        setCurrentStatus();
    }
    expBar_->runAction(engine::Sequence::create(engine::ProgressFromTo::create(kGaugeSeconds, from, to),
                                                engine::CallFunc::create([this] { animationXp(); })));
}

void MonsterPowerUpAnimationLayer::animationXp() {
    // Raised before the comparison, so the final partial run takes currentLv_ one past targetLv_
    // and falls through to the skill step. With start and target both 5, a single run leads
    // straight there.
    ++currentLv_;
    if (currentLv_ <= targetLv_) {
        setCurrentStatus();
        kiv::playSoundEffect(SoundNames::JINGLE_LEVELUP_MONSTER, false);
        levelUp_->setVisible(true);
        levelUp_->playSection(kMotionStart);
        main_->playSection("levelUp");
        scheduleOnce(
            [this](float) {
                if (state_ != kFinished) updateLvUpInfo(false);
            },
            kLevelPauseSeconds, kGaugeStepKey);
        return;
    }
    main_->playSection("loop", true);
    kiv::Kiv* target = grown();
    // Only now does the skill level of the grown unit appear; during the gauge, setCurrentStatus
    // keeps showing the old one.
    showSkill(target, afterSkillLv_, afterSkillLvMax_);
    if (target->getSkillLv() > before_->getSkillLv() && skillLevelUp_ != nullptr) {
        skillLevelUp_->setVisible(true);
        kiv::playSoundEffect(SoundNames::KYOUKA_ACTIONLEVELUP, false);
        skillLevelUp_->playSection(kMotionStart);
        // The chain resumes when this animation reports its end, through removeSkillLevelUp.
        return;
    }
    endLvupAniamtion();
}

void MonsterPowerUpAnimationLayer::setCurrentStatus() {
    kiv::Kiv* target = grown();
    // A temporary unit at the level reached so far supplies the values. It keeps the old skill
    // level and action experience, so those gains are not revealed early.
    kiv::Kiv* shown = kiv::Kiv::createWithLv(requestKivIds_.front(), currentLv_, before_->getSkillLv(),
                                             before_->actionXp, target->natureId);
    setText(afterLv_, std::to_string(currentLv_));
    setText(afterHP_, std::to_string(shown->hp));
    setText(afterAttack_, std::to_string(shown->attack));
    setText(afterInt_, std::to_string(shown->intelligence));
    for (engine::Label* label : {afterLv_, afterHP_, afterAttack_, afterInt_}) setShown(label, true);
    showValueOrMax(afterLv_, afterLvMax_, shown->lv >= shown->getMaxLv());
    showSkill(shown, afterSkillLv_, afterSkillLvMax_);
}

void MonsterPowerUpAnimationLayer::endLvupAniamtion() {
    kiv::Kiv* target = grown();
    // No action experience gained means there is no action phase, and the next tap leaves.
    if (before_->actionXp >= target->actionXp) {
        setFinishing();
        return;
    }
    // Swaps the panels like a turning card: the status panel is squashed to a tenth of its height
    // in 0.1 seconds, and the action panel then opens from that height.
    if (status_ != nullptr) status_->runAction(engine::ScaleTo::create(0.1, 1.0f, 0.1f));
    if (actionLvNode_ != nullptr) {
        actionLvNode_->setScaleY(0.1f);
        actionLvNode_->setVisible(true);
        actionLvNode_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1), engine::ScaleTo::create(0.2, 1.0f)));
    }
    scheduleOnce(
        [this](float) {
            // Until this timer fires, the state is still that of the level gauge, so a tap cannot
            // yet skip action levels.
            state_ = kActionGauge;
            setShown(status_, false);
            beginActionLvAnimation();
        },
        0.2f, kActionPhaseKey);
}

// Works like the level gauge: the first run starts at the old percentage, the last ends at the new
// one, and those between go from 0 to 100.
void MonsterPowerUpAnimationLayer::beginActionLvAnimation() {
    kiv::Kiv* target = grown();
    setShown(actionEffect_, false);
    setShown(actionLevelUp_, false);
    const float from = currentActionLv_ == startActionLv_ ? static_cast<float>(percentOfAction(before_)) : 0.0f;
    const float to = currentActionLv_ == targetActionLv_ ? static_cast<float>(percentOfAction(target)) : 100.0f;
    if (actionExpBar_ == nullptr) return;
    // Stops an earlier run with its callback, which would otherwise raise the action level a
    // second time.
    actionExpBar_->stopAllActions();
    actionExpBar_->runAction(engine::Sequence::create(engine::ProgressFromTo::create(kGaugeSeconds, from, to),
                                                      engine::CallFunc::create([this] { afterActionStep(); })));
}

void MonsterPowerUpAnimationLayer::afterActionStep() {
    // Tested before the level is raised, unlike in animationXp, so currentActionLv_ never passes
    // the target here. Going from 2 to 4, the runs at 2 and 3 each raise it and the run at 4
    // finishes.
    if (currentActionLv_ >= targetActionLv_) {
        setFinishing();
        return;
    }
    ++currentActionLv_;
    updateActionLv();
    actionLevelUp_->setVisible(true);
    actionLevelUp_->playSection(kMotionStart);
    kiv::playSoundEffect(SoundNames::KYOUKA_ACTIONLEVELUP, false);
    actionEffect_->setVisible(true);
    actionEffect_->playSection(kMotionStart);
    // The level number changes at once, while the roulette follows partway through the effect.
    scheduleOnce([this](float) { updateActionRoulette(); }, 0.55f, kRouletteRefreshKey);
    scheduleOnce(
        [this](float) {
            // At the highest action level there is nothing more to fill, so the last partial run
            // is left out.
            if (currentActionLv_ == grown()->getMaxActionLv()) {
                setFinishing();
            } else {
                beginActionLvAnimation();
            }
        },
        1.5f, kActionStepKey);
}

void MonsterPowerUpAnimationLayer::updateActionLv() {
    kiv::Kiv* target = grown();
    // The experience comes from the level table, not from the grown unit, so that each step shows
    // its own level. The skill level is a plain 1 because only action values are read from this
    // unit.
    kiv::Kiv* shown = kiv::Kiv::createWithLv(requestKivIds_.front(), currentLv_, 1,
                                             kiv::ActionLvMasterDataManager::xpForLv(currentActionLv_), target->natureId);
    setText(afterActionLv_, std::to_string(shown->actionLv));
    showValueOrMax(afterActionLv_, afterActionLvMax_, actionAtMax(shown));
}

void MonsterPowerUpAnimationLayer::updateActionRoulette() {
    kiv::Kiv* target = grown();
    kiv::Kiv* shown = kiv::Kiv::createWithLv(requestKivIds_.front(), currentLv_, 1,
                                             kiv::ActionLvMasterDataManager::xpForLv(currentActionLv_), target->natureId);
    for (std::size_t cell = 0; cell < kRouletteCells; ++cell) {
        if (roulette_[cell] != nullptr) roulette_[cell]->setAction(shown->getAction(static_cast<int>(cell)), true);
    }
}

void MonsterPowerUpAnimationLayer::setFinishing() {
    setShown(expBarLayer_, true);
    // The one state in which a tap leaves; it also keeps a late gauge timer from starting another
    // run.
    state_ = kFinished;
}

// --- Taps and leaving ----------------------------------------------------------------------------

bool MonsterPowerUpAnimationLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void MonsterPowerUpAnimationLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    switch (state_) {
        case kOpening:
            kiv::stopSoundEffect(openingSoundId_);
            playSumSuccess();
            break;
        case kGauge:
            // A second tap in this phase does nothing, even when the first had no levels to skip.
            state_ = kGaugeSkipped;
            if (currentLv_ < targetLv_ - 1) {
                // Jumps to the level before the target so that the last level-up is still seen.
                // From 5 to 9, a tap at level 6 moves to 8; the bar then fills once and level 9
                // arrives as usual.
                currentLv_ = std::max(targetLv_ - 1, startLv_);
                updateLvUpInfo(true);
            }
            break;
        case kActionGauge: {
            // Stops one short of the target for the same reason: from 2 to 6, a tap at 3 moves to
            // 5. The start is the lower limit, so with no level gained nothing is skipped.
            const int last = std::max(startActionLv_, targetActionLv_ - 1);
            if (currentActionLv_ < last) {
                currentActionLv_ = last;
                // Both timers belong to the step being skipped. A step timer left running would
                // restart the bar during the new run; the roulette is refreshed directly below
                // instead.
                unschedule(kRouletteRefreshKey);
                unschedule(kActionStepKey);
                updateActionLv();
                updateActionRoulette();
                beginActionLvAnimation();
            }
            break;
        }
        case kFinished:
            // Set before leaving, so another tap during the scene change cannot leave twice.
            state_ = kLeaving;
            kiv::setBGMVolumeRatio(1.0f);
            kiv::playSoundEffect(SoundNames::SE_YES, false);
            leavePowerupAnimationLayer();
            break;
        default:
            break;
    }
}

void MonsterPowerUpAnimationLayer::leavePowerupAnimationLayer() {
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    const std::string returnPoint = controller->getReturnPoint();
    // Without a return point, the scene was put on top of another and is simply taken off.
    if (returnPoint.empty()) {
        engine::Director::getInstance()->popScene();
        return;
    }
    if (returnPoint == LayoutNames::MonsterPowerUpLayer) {
        // Read before the reset and set after it, so the unit just grown is the base of the next
        // power-up whatever the reset clears.
        const int grownIndex = controller->getKivIndex();
        controller->reset();
        controller->setBaseKivIndex(grownIndex);
    }
    kiv::transitionTo(returnPoint);
}

bool MonsterPowerUpAnimationLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // Members meant for another target are refused without asking the binder.
    return target == this && members_.assign(memberName, node);
}
