/*
 * Shows the chosen base with its materials, predicts the result and sends the power-up. reload
 * reads the choice from the shared MonsterPowerUpController, draws both and keeps the price, which
 * update and the decide button compare with the player's coins. The decide button leads to the
 * request, through a confirmation if rare materials are included. The values before the growth are
 * stored in the controller ahead of sending, and the answer adds the grade, the grown unit's
 * position and the return point before the result animation opens. Controls stay disabled from the
 * decision until a refusal or a change of screen.
 */
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"

#include <cmath>
#include <vector>

#include "Classes/API/PowerUp.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "Classes/WarningPulse.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "強化合成";
constexpr const char* kGoldShortBody = "所持ゴールドが不足しています";
constexpr const char* kIntroTimeline = "Intro";
constexpr const char* kRareTitle = "レア以上のユニットが含まれています";
constexpr const char* kRareBody = "強化合成後、素材のユニットはいなくなります。本当によろしいですか？";

// This and the next two helpers accept null, so a node absent from the layout costs its own
// display and not the whole screen.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

void setPercent(engine::ProgressTimer* bar, double percent) {
    if (bar != nullptr) bar->setPercentage(static_cast<float>(percent));
}

// A gain of 12 reads "+12" and none reads "+0". The sign is put in front without looking at the
// number, so callers pass gains, not losses.
std::string plusValue(int gain) { return "+" + std::to_string(gain); }

// The unit must not be null: reload returns early without a base, and getMaterialKivs leaves null
// units out. Without a face the button keeps its present picture.
void showFaceOn(engine::ControlButton* button, const kiv::Kiv* unit) {
    if (button == nullptr) return;
    engine::SpriteFrame* face = unit->createSquareIconSpriteFrame();
    if (face == nullptr) return;
    // The same face goes to all three states, so pressing the button does not bring back another
    // picture.
    for (engine::Control::State state :
         {engine::Control::State::NORMAL, engine::Control::State::SELECTED, engine::Control::State::HIGHLIGHTED}) {
        button->setBackgroundSpriteFrameForState(face, state);
    }
}

}  // namespace

MonsterPowerUpLayer* MonsterPowerUpLayer::create() { return engine::create<MonsterPowerUpLayer>(); }

// The table ties each layout name to the member it fills. It is built in the constructor because
// the layout assigns nodes before onNodeLoaded runs. The four bar entries receive plain sprites,
// which are turned into progress bars later.
MonsterPowerUpLayer::MonsterPowerUpLayer() : request_(new HomeApi::PowerUp(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("baseMonsterButton", baseMonsterButton_)
        .add("maxLvLabel", maxLvLabel_)
        .add("baseMonsterSkillLevel", baseMonsterSkillLevel_)
        .add("skillLvMaxImage", skillLvMaxImage_)
        .add("lvMaxImage", lvMaxImage_)
        .add("actionLvMaxImage", actionLvMaxImage_)
        .add("currentHpLabel", currentHpLabel_)
        .add("currentAttackLabel", currentAttackLabel_)
        .add("currentIntLabel", currentIntLabel_)
        .add("currentExpLabel", currentExpLabel_)
        .add("newLvLabel", newLvLabel_)
        .add("newHpLabel", newHpLabel_)
        .add("newAttackLabel", newAttackLabel_)
        .add("newIntLabel", newIntLabel_)
        .add("requiredExpLabel", requiredExpLabel_)
        .add("earningExpLabel", earningExpLabel_)
        .add("requiredCoinLabel", requiredCoinLabel_)
        .add("expBar", expBarSprite_)
        .add("expBarAdd", expBarAddSprite_)
        .add("actionLvLabel", actionLvLabel_)
        .add("actionExpLabel", actionExpLabel_)
        .add("actionExpBar", actionExpBarSprite_)
        .add("actionExpBarAdd", actionExpBarAddSprite_)
        .add("decideButton", decideButton_)
        .add("multipleMaterialButton", multipleMaterialButton_)
        .add("confirmLayer", confirmLayer_);
    for (std::size_t slot = 0; slot < MonsterPowerUpController::kMaterialSlots; ++slot) {
        // Layout names count from 1 and the arrays from 0: slot 0 is filled by
        // "materialMonsterButton1", slot 4 by "materialMonsterButton5".
        const std::string number = std::to_string(slot + 1);
        members_.add("materialMonsterButton" + number, materialButtons_[slot])
            .add("materialMonsterIcon" + number, materialIcons_[slot])
            .add("materialLv" + number, materialLvLabels_[slot]);
    }
}

MonsterPowerUpLayer::~MonsterPowerUpLayer() {
    // An answer still on its way reaches nobody.
    request_->setDelegate(nullptr);
    // Gives back the reference that came with new in the constructor; the delegate must be cleared
    // first, while the pointer is still ours to use.
    request_->release();
}

std::string MonsterPowerUpLayer::getPageTitle() { return kPageTitle; }

// --- Drawing -------------------------------------------------------------------------------------

void MonsterPowerUpLayer::reload() {
    // Cleared before the base is looked up, so that leaving early does not keep the price of an
    // earlier choice.
    price_ = 0;
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    kiv::Kiv* base = controller->getBaseKiv();
    if (base == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no base", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    showBase(base);

    const std::vector<kiv::Kiv*> materials = controller->getMaterialKivs();
    int gainedExp = 0;
    int gainedActionExp = 0;
    // The materials come without gaps, so the index here serves as the slot number as well. The
    // second limit guards the fixed arrays of buttons, icons and labels.
    for (std::size_t i = 0; i < materials.size() && i < MonsterPowerUpController::kMaterialSlots; ++i) {
        kiv::Kiv* material = materials[i];
        showFaceOn(materialButtons_[i], material);
        // The tag records whether the slot is filled; onMonsterSelected later reads it to choose
        // the slot to edit.
        if (materialButtons_[i] != nullptr) materialButtons_[i]->setTag(kFilledSlotTag);
        if (materialIcons_[i] != nullptr) {
            if (engine::SpriteFrame* face = material->createSquareIconSpriteFrame()) materialIcons_[i]->setSpriteFrame(face);
        }
        setText(materialLvLabels_[i], material->getLvStringMixed());
        // What a material is worth depends on the base it is fed to, so the base is passed along
        // and the sums hold for this pairing alone.
        gainedExp += material->getExpAsMaterialOfBase(base);
        gainedActionExp += material->getActionExpAsMaterialOfBase(base);
    }
    // The base sets the price for the whole list of materials; with none chosen it is 0 and no
    // calculation is asked for.
    price_ = materials.empty() ? 0 : base->calcPowerupPrice(materials);
    // Continues where the first loop stopped: with two materials, slots 2 to 4 lose their level
    // text and are marked empty.
    for (std::size_t i = materials.size(); i < MonsterPowerUpController::kMaterialSlots; ++i) {
        setText(materialLvLabels_[i], "");
        if (materialButtons_[i] != nullptr) materialButtons_[i]->setTag(kEmptySlotTag);
    }

    // A second unit, made from the base's id and nature with the gains added, stands for the
    // result. A base with 500 experience and materials worth 120 and 80 gives one made with 700.
    // The player's own unit is not changed; the functions below compare the two.
    kiv::Kiv* predicted = kiv::Kiv::createWithExp(base->getId(), base->exp + gainedExp, 1,
                                                  base->actionXp + gainedActionExp, base->natureId);
    showExperience(base, gainedExp);
    showActionExperience(base, predicted);
    showPrediction(base, predicted);
    setText(requiredCoinLabel_, std::to_string(price_));
    setText(earningExpLabel_, std::to_string(gainedExp));
    // A base alone cannot be sent: the button needs at least one material.
    if (decideButton_ != nullptr) decideButton_->setEnabled(!materials.empty());
}

void MonsterPowerUpLayer::showBase(kiv::Kiv* base) {
    setText(baseMonsterSkillLevel_, base->getSkillStringWithOutLv());
    // The level text is the default and is set back on every call, so a base shown earlier at its
    // maximum leaves no trace.
    setShown(baseMonsterSkillLevel_, true);
    setShown(skillLvMaxImage_, false);
    // The maximum image needs a skill with a cooldown as well as the top level: a skill at level 6
    // of 6 with cooldown 0 keeps its text.
    if (base->getSkill().cooldown > 0 && base->getSkillLv() >= base->getMaxSkillLv()) {
        setShown(baseMonsterSkillLevel_, false);
        setShown(skillLvMaxImage_, true);
    }
    showFaceOn(baseMonsterButton_, base);
    setText(currentHpLabel_, std::to_string(base->hp));
    setText(currentAttackLabel_, std::to_string(base->attack));
    setText(currentIntLabel_, std::to_string(base->intelligence));
    setText(currentExpLabel_, std::to_string(base->exp));
    setText(maxLvLabel_, "(最大Lv." + std::to_string(base->getMaxLv()) + ")");
}

void MonsterPowerUpLayer::showExperience(kiv::Kiv* base, int gainedExp) {
    // At the top level there is no next level to measure against, so this case returns before
    // lvToExp is asked for one.
    if (base->lv == base->getMaxLv()) {
        setText(requiredExpLabel_, "0");
        setPercent(expBar_, 100);
        setPercent(expBarAdd_, 0);
        return;
    }
    const int levelStart = base->lvToExp(base->lv);
    const int nextLevel = base->lvToExp(base->lv + 1);
    // Both bars measure from the start of the current level. If it starts at 100 and the next at
    // 200, a base with 150 needs 50 more and fills the first bar to 50 percent; a gain of 30 puts
    // the second at 80. The double keeps the fractions.
    const double span = static_cast<double>(nextLevel - levelStart);
    setText(requiredExpLabel_, std::to_string(nextLevel - base->exp));
    setPercent(expBar_, (base->exp - levelStart) * 100.0 / span);
    setPercent(expBarAdd_, (gainedExp + base->exp - levelStart) * 100.0 / span);
}

void MonsterPowerUpLayer::showActionExperience(kiv::Kiv* base, kiv::Kiv* predicted) {
    // A unit whose action has no levels shows dashes and empty bars, and none of the action
    // calculations below are made for it.
    if (base->getMaxActionLv() <= 0) {
        setText(actionExpLabel_, "-");
        setText(actionLvLabel_, "-");
        setPercent(actionExpBar_, 0);
        setPercent(actionExpBarAdd_, 0);
        return;
    }
    // The level shown is the predicted one, while the experience still required is counted from
    // the base.
    setText(actionLvLabel_, std::to_string(predicted->actionLv));
    if (base->actionLv < base->getMaxActionLv()) {
        setText(actionExpLabel_, std::to_string(base->calcActionXpForNextLv()));
        setPercent(actionExpBar_, base->calcActionXpPerNextLv() * 100);
        // The fraction is cut to whole percent: 0.456 becomes 45. It counts only while the action
        // level stays the same. After a rise it would measure progress within a later level, so
        // the added bar is shown full instead.
        const int added = static_cast<int>(predicted->calcActionXpPerNextLv() * 100);
        setPercent(actionExpBarAdd_, predicted->actionLv == base->actionLv ? added : 100);
    } else {
        setText(actionExpLabel_, "0");
        setPercent(actionExpBar_, 100);
        setPercent(actionExpBarAdd_, 0);
    }
}

// Attack, hit points and intelligence appear as differences from the base, the level as the
// predicted value itself. The level label and the maximum image take turns, so one of them is
// shown at a time.
void MonsterPowerUpLayer::showPrediction(kiv::Kiv* base, kiv::Kiv* predicted) {
    setText(newLvLabel_, predicted->getLvStringWithOutLv());
    setText(newAttackLabel_, plusValue(predicted->attack - base->attack));
    setText(newHpLabel_, plusValue(predicted->hp - base->hp));
    setText(newIntLabel_, plusValue(predicted->intelligence - base->intelligence));
    const bool levelAtMax = predicted->lv >= base->getMaxLv();
    setShown(newLvLabel_, !levelAtMax);
    setShown(lvMaxImage_, levelAtMax);
    // The first test keeps units without action levels out: with a maximum of 0, a predicted level
    // of 0 would count as reached and the image would replace the dash.
    const bool actionAtMax = base->getMaxActionLv() >= 1 && predicted->actionLv >= base->getMaxActionLv();
    setShown(actionLvLabel_, !actionAtMax);
    setShown(actionLvMaxImage_, actionAtMax);
}

void MonsterPowerUpLayer::update(float dt) {
    elapsed_ += dt;
    if (requiredCoinLabel_ == nullptr) return;
    // Compared on every frame, so the colour follows a change of coins or price without another
    // reload. Coins equal to the price are enough: with 300 coins, a price of 300 stays black and
    // 301 pulses.
    const bool short_ = DataManager::sharedDataManager()->getPlayer()->getCoin() < price_;
    requiredCoinLabel_->setColor(short_ ? kiv::warningPulseOnBlack(elapsed_) : engine::Color3B(0, 0, 0));
}

// --- Handlers ------------------------------------------------------------------------------------

void MonsterPowerUpLayer::leaveAfterOutro(engine::SEL_CallFunc move) { outroWithCallback(this, move); }

void MonsterPowerUpLayer::onMonsterSelected(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The base button shares this handler with the material buttons. It leaves before the frame
    // index is touched, as that index concerns materials only.
    if (sender != nullptr && sender == baseMonsterButton_) {
        leaveAfterOutro(callfunc_selector(MonsterPowerUpLayer::transitionToMonsterPowerUpBaseSelect));
        return;
    }
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // Cleared first, because the second search below runs only if the first finds nothing; an
    // index from an earlier visit would stop it.
    controller->setMaterialFrameIndex(MonsterPowerUpController::kNone);
    auto* pushed = dynamic_cast<engine::ControlButton*>(sender);
    for (int slot = 0; slot < MonsterPowerUpController::kMaterialSlots; ++slot) {
        // A filled slot is edited where it is: tapping the second material sets the frame to 1.
        if (materialButtons_[static_cast<std::size_t>(slot)] == pushed && pushed->getTag() == kFilledSlotTag) {
            controller->setMaterialFrameIndex(slot);
        }
    }
    // An empty slot leads to the first free one, not to the one tapped. With two materials,
    // tapping the fifth button sets the frame to 2, which keeps the filled slots together.
    if (controller->getMaterialFrameIndex() == MonsterPowerUpController::kNone) {
        for (int slot = 0; slot < MonsterPowerUpController::kMaterialSlots; ++slot) {
            engine::ControlButton* button = materialButtons_[static_cast<std::size_t>(slot)];
            if (button != nullptr && button->getTag() == kEmptySlotTag) {
                controller->setMaterialFrameIndex(slot);
                break;
            }
        }
    }
    // The frame index has to be stored by now, since the material screen works on the slot it
    // names.
    leaveAfterOutro(callfunc_selector(MonsterPowerUpLayer::transitionToMonsterPowerUpMaterialSelect));
}

void MonsterPowerUpLayer::onMultiMonsterSelected(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    leaveAfterOutro(callfunc_selector(MonsterPowerUpLayer::transitionToMonsterPowerUpMultiMaterialSelect));
}

// Back leads to the choice of a base, the same place as a tap on the base button.
void MonsterPowerUpLayer::onBackButtonPushed() {
    leaveAfterOutro(callfunc_selector(MonsterPowerUpLayer::transitionToMonsterPowerUpBaseSelect));
}

void MonsterPowerUpLayer::onResetMaterial(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    reload();
}

// Closes the decision, the bottom menu, the header and the multiple choice together. The base and
// material buttons are not among them.
void MonsterPowerUpLayer::setControlsEnabled(bool enabled) {
    if (decideButton_ != nullptr) decideButton_->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
    if (multipleMaterialButton_ != nullptr) multipleMaterialButton_->setEnabled(enabled);
}

void MonsterPowerUpLayer::onPowerUpButtonTapped(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Tested before the controls are disabled, so the player can go on choosing after the popup.
    // The price is the one reload worked out.
    if (DataManager::sharedDataManager()->getPlayer()->getCoin() < price_) {
        addPopupLayerAsChild("", kGoldShortBody, kPopupTagDefault);
        return;
    }
    // Disabled before the confirmation or the request begins, so that a second tap on the button
    // cannot start another one.
    setControlsEnabled(false);
    std::vector<kiv::Kiv*> rares;
    for (kiv::Kiv* material : MonsterPowerUpController::sharedController()->getMaterialKivs()) {
        // The comparison is strict: a material exactly at kRareAbove does not ask for
        // confirmation.
        if (material->getRarity() > kRareAbove) rares.push_back(material);
    }
    // Sent at once if nothing needs confirming or the layout brought no confirmation layer;
    // otherwise onMaterialConfirmed carries on.
    if (rares.empty() || confirmLayer_ == nullptr) {
        sendPowerUpRequest();
        return;
    }
    // Only the rare materials are listed for confirmation, though the request takes all of them.
    confirmLayer_->setMaterials(rares);
    confirmLayer_->setTitleLabel(kRareTitle);
    confirmLayer_->setBodyLabel(kRareBody);
    confirmLayer_->setVisible(true);
    // The layer's timelines are kept as its user object; without them it simply appears, with no
    // intro.
    if (auto* timelines = dynamic_cast<engine::AnimationManager*>(confirmLayer_->getUserObject())) {
        timelines->runAnimationsForSequenceNamed(kIntroTimeline);
    }
}

void MonsterPowerUpLayer::onMaterialConfirmed(MonsterMaterialConfirmLayer* confirmation, bool ok) {
    if (confirmation != nullptr) confirmation->setVisible(false);
    if (ok) {
        sendPowerUpRequest();
    } else {
        // A refusal ends here without a request, so the controls come back. The decide button may
        // be enabled without counting materials, since the question is asked only when there is at
        // least one.
        setControlsEnabled(true);
    }
}

void MonsterPowerUpLayer::sendPowerUpRequest() {
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    kiv::Kiv* base = controller->getBaseKiv();
    if (base == nullptr) return;
    addActivityIndicator(true, false);
    // Taken before sending, because the result animation needs the old values to show the growth
    // and the unit in the box may have changed by the time the answer arrives.
    controller->setBeforeXp(base->exp);
    controller->setBeforeSkillLv(base->getSkillLv());
    controller->setBeforeActionXp(base->actionXp);
    // The ids are noted now, base first, while the positions still lead to the units being used.
    std::vector<int> ids = {base->getId()};
    for (kiv::Kiv* material : controller->getMaterialKivs()) ids.push_back(material->getId());
    controller->setRequestKivIds(ids);
    // The request names box positions, base first and materials in slot order: base 7 with slots
    // {2, 9, -1, -1, -1} sends {7, 2, 9}.
    std::vector<int> positions = {controller->getBaseKivIndex()};
    for (int slot : controller->getFilledMaterialKivIndexes()) positions.push_back(slot);
    request_->send(positions);
}

void MonsterPowerUpLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Statuses 1 to 3 are the grades of a finished power-up. With others, the screen is opened
    // afresh, which also replaces the disabled controls.
    if (status < 1 || status > 3) {
        kiv::transitionTo(LayoutNames::MonsterPowerUpLayer);
        return;
    }
    // The box is fetched again at this point, as the index in the answer is checked against its
    // present contents.
    const std::vector<kiv::Kiv*> box = DataManager::sharedDataManager()->getPlayer()->getKivs();
    const int grownIndex = request_->resultKivIndex;
    if (grownIndex < 0 || grownIndex >= static_cast<int>(box.size())) {
        // An answer naming a unit the box does not hold is as good as an incomplete one.
        requestFailed(accessor, kIncompleteAnswer);
        return;
    }
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // The animation reads the grade, position and return point from the controller, so they are
    // stored before the transition.
    controller->setSuccess(status);
    controller->setKivIndex(grownIndex);
    const kiv::Kiv* grown = box[static_cast<std::size_t>(grownIndex)];
    // Level or skill level below its maximum is enough to come back here with the unit; with both
    // at the top, a new base has to be chosen.
    const bool canGrow = grown->lv < grown->getMaxLv() || grown->getSkillLv() < grown->getMaxSkillLv();
    controller->setReturnPoint(canGrow ? LayoutNames::MonsterPowerUpLayer : LayoutNames::MonsterPowerUpBaseLayer);
    kiv::transitionTo(LayoutNames::MonsterPowerUpAnimationLayer);
}

void MonsterPowerUpLayer::requestFailed(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Kept for onPopupButtonPushed, which is called later and is not told the status.
    lastFailureStatus_ = status;
    addConnectionErrorPopupAsChild(this, accessor);
}

void MonsterPowerUpLayer::onPopupButtonPushed(PopupLayer*, int) {
    // After a failure with -1 this screen is opened again; other statuses lead back to the title.
    kiv::transitionTo(lastFailureStatus_ == -1 ? LayoutNames::MonsterPowerUpLayer : LayoutNames::OpeningTitleLayer);
}

void MonsterPowerUpLayer::transitionToMonsterPowerUpBaseSelect() {
    kiv::transitionTo(LayoutNames::MonsterPowerUpBaseLayer);
}

void MonsterPowerUpLayer::transitionToMonsterPowerUpMaterialSelect() {
    kiv::transitionTo(LayoutNames::MonsterPowerUpMaterialLayer);
}

void MonsterPowerUpLayer::transitionToMonsterPowerUpMultiMaterialSelect() {
    kiv::transitionTo(LayoutNames::MonsterPowerUpMultiMaterialLayer);
}

// --- Layout --------------------------------------------------------------------------------------

bool MonsterPowerUpLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    // The target is tested first, so nodes meant for another owner never reach the table.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterPowerUpLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (MonsterPowerUpLayer::*)(engine::Ref*, engine::Control::EventType);
    // Joins the layout's names to the handlers; "onDecide" is the one that differs, leading to
    // onPowerUpButtonTapped.
    const std::pair<const char*, Handler> handlers[] = {
        {"onDecide", &MonsterPowerUpLayer::onPowerUpButtonTapped},
        {"onResetMaterial", &MonsterPowerUpLayer::onResetMaterial},
        {"onMonsterSelected", &MonsterPowerUpLayer::onMonsterSelected},
        {"onSelectMultiMaterial", &MonsterPowerUpLayer::onMultiMonsterSelected},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (name == handlerName) {
            // The init capture copies the member pointer, so the returned function does not depend
            // on the local table. The layer itself is captured as a bare pointer and must outlive
            // the control that calls it.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void MonsterPowerUpLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The check runs while the four bar sprites are still set; they are cleared below and would
    // then count as missing.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::embedUnitsMenu(mainMenu_, this);
    // The confirmation starts hidden and reports to this layer, so its answer arrives in
    // onMaterialConfirmed.
    if (confirmLayer_ != nullptr) {
        confirmLayer_->setVisible(false);
        confirmLayer_->setDelegate(this);
    }
    // Has to precede reload, which sets percentages on the converted bars and would skip them
    // while they are null.
    expBar_ = kiv::convertSpriteToProgressBar(expBarSprite_);
    expBarAdd_ = kiv::convertSpriteToProgressBar(expBarAddSprite_);
    actionExpBar_ = kiv::convertSpriteToProgressBar(actionExpBarSprite_);
    actionExpBarAdd_ = kiv::convertSpriteToProgressBar(actionExpBarAddSprite_);
    // The bars take over from here, so the sprite pointers are dropped to prevent later use of
    // nodes that were converted.
    expBarSprite_ = expBarAddSprite_ = actionExpBarSprite_ = actionExpBarAddSprite_ = nullptr;
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(MonsterPowerUpLayer::onBackButtonPushed));
    }
    reload();
    // Started after reload, so the first update already compares the coins with a worked-out
    // price.
    scheduleUpdate();
}
