/*
 * Shows what one evolution needs and gives, and carries it out. Once the layout has filled the
 * bound members, onNodeLoaded looks up the controller's target and calls reload, which works out
 * the slots, the price and three readiness flags. The evolve button reads those flags instead of
 * computing them again, tests the deck cost and sends box positions. The reply arrives in
 * requestCompleted or requestFailed, and a success stores the new position in the controller
 * before the animation opens. Box positions are indexes into the player's getKivs, so they hold
 * only while that list keeps its order.
 */
#include "Classes/UnitMenu/MonsterEvolutionLayer.h"

#include "Classes/API/Evolve.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterEvolutionController.h"
#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "Classes/WarningPulse.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "進化合成";
constexpr const char* kEmptySlotFrame = "square_fellow_face_empty.png";
const engine::Color3B kMissingTint(153, 153, 153);
// This message and the next two each end in a line break because missingConditions may join
// several into one popup body.
constexpr const char* kLevelShort = "最大レベルでないと進化することができません\n";
constexpr const char* kMaterialsShort = "素材ユニットが不足しています\n";
constexpr const char* kGoldShort = "所持ゴールドが不足しています\n";

struct PopupText {
    const char* title;
    const char* body;
};
// showPopup picks the row by PopupType, so the cost text must stay first and the deck text second.
constexpr PopupText kPopupTexts[] = {
    {"コストオーバー", "進化後のコストが編成上限を超えています。コスト上限を超えないように編成をしてください。"},
    {"合成できません", "素材ユニットが編成に含まれています。編成から外して合成を行ってください。"},
};

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

// Tolerates a label the layout did not supply, so one absent member does not stop the rest of the
// screen from being filled.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// A null frame leaves the sprite with the image it already has.
void setFrame(engine::Sprite* sprite, engine::SpriteFrame* frame) {
    if (sprite != nullptr && frame != nullptr) sprite->setSpriteFrame(frame);
}

}  // namespace

MonsterEvolutionLayer* MonsterEvolutionLayer::create() { return engine::create<MonsterEvolutionLayer>(); }

// Ties each layout name to the member it fills, before the layout assigns anything. The names must
// match the layout's own, since onAssignCCBMemberVariable looks members up by these strings.
MonsterEvolutionLayer::MonsterEvolutionLayer() : request_(new HomeApi::Evolve(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("currentMonsterIcon", currentMonsterIcon_)
        .add("newMonsterIcon", newMonsterIcon_)
        .add("currentMonsterLvLabel", currentMonsterLvLabel_)
        .add("newMonsterLvLabel", newMonsterLvLabel_)
        .add("newMonsterNameLabel", newMonsterNameLabel_)
        .add("newHpLabel", newHpLabel_)
        .add("newAtkLabel", newAtkLabel_)
        .add("newIntLabel", newIntLabel_)
        .add("skillNameLabel", skillNameLabel_)
        .add("skillDescriptionLabel", skillDescriptionLabel_)
        .add("skillLv", skillLv_)
        .add("skillCoolDownLabel", skillCoolDownLabel_)
        .add("skillLvMax", skillLvMax_)
        .add("requiredCoinLabel", requiredCoinLabel_);
    for (int i = 0; i < kMaterialSlots; ++i) {
        // Layout names count from 1 and the array from 0: index 0 is materialMonsterIcon1 and
        // index 9 is materialMonsterIcon10.
        members_.add("materialMonsterIcon" + std::to_string(i + 1), materialMonsterIcons_[static_cast<std::size_t>(i)]);
    }
    members_.add("evolveButton", evolveButton_);
}

MonsterEvolutionLayer::~MonsterEvolutionLayer() {
    // The delegate is cleared before the release, so that a request still held elsewhere cannot
    // call back into a destroyed layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string MonsterEvolutionLayer::getPageTitle() { return kPageTitle; }

// Gives null when the controller's position is negative, as it is before any choice, or past the
// end of the box. The callers test for null before using the unit.
kiv::Kiv* MonsterEvolutionLayer::targetUnit() const {
    const int target = MonsterEvolutionController::sharedController()->gettargetKivIndex();
    const std::vector<kiv::Kiv*> units = player()->getKivs();
    if (target < 0 || target >= static_cast<int>(units.size())) return nullptr;
    return units[static_cast<std::size_t>(target)];
}

void MonsterEvolutionLayer::reload() {
    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    kiv::Kiv* unit = targetUnit();
    if (unit == nullptr) return;
    // The master id is stored now because the animation needs the one from before the evolution,
    // and after a success the unit in the box is the evolved one.
    controller->setBaseKivId(unit->getId());
    kiv::Kiv* evolved = unit->createEvolvedKiv();
    if (evolved == nullptr) return;
    // The slots must be built before showMaterialSlots below reads them.
    buildSlot(controller->gettargetKivIndex());

    setFrame(currentMonsterIcon_, unit->createSquareIconSpriteFrame());
    setText(currentMonsterLvLabel_, unit->getLvStringMixed());
    setFrame(newMonsterIcon_, evolved->createSquareIconSpriteFrame());
    setText(newMonsterLvLabel_, evolved->getLvStringMixed());
    setText(newHpLabel_, std::to_string(evolved->hp));
    setText(newAtkLabel_, std::to_string(evolved->attack));
    setText(newIntLabel_, std::to_string(evolved->intelligence));
    // A cooldown below 1 is taken to mean that the evolved unit has no skill, so placeholders
    // replace the name, level and cooldown.
    if (evolved->getSkill().cooldown < 1) {
        setText(skillNameLabel_, "スキル：なし");
        setText(skillDescriptionLabel_, "");
        setText(skillLv_, "-");
        setText(skillCoolDownLabel_, "-");
    } else {
        setText(skillNameLabel_, "スキル：" + evolved->getSkill().name.str());
        setText(skillDescriptionLabel_, evolved->getSkill().description.str());
        setText(skillCoolDownLabel_, std::to_string(evolved->getSkillCooldownTurn()));
        setText(skillLv_, std::to_string(evolved->getSkillLv()));
    }
    if (skillLv_ != nullptr) skillLv_->setVisible(true);
    if (skillLvMax_ != nullptr) skillLvMax_->setVisible(false);

    // All three flags start true because showMaterialSlots only ever clears materialsComplete_;
    // without this, a shortage found by an earlier reload would stick.
    materialsComplete_ = goldEnough_ = levelAtMaximum_ = true;
    showMaterialSlots();
    // With rarity 4 and maximum level 50 the price is 4 * 50 * 500 = 100000. Both factors come
    // from the unit as it is now, not from its evolved form.
    const int price = unit->getRarity() * unit->getMaxLv() * kPricePerRarityAndLevel;
    setText(requiredCoinLabel_, std::to_string(price));
    goldEnough_ = player()->getCoin() >= price;
    levelAtMaximum_ = unit->lv >= unit->getMaxLv();
    // The button stays enabled even when a condition fails, so that pushing it can tell the player
    // what is short.
    if (evolveButton_ != nullptr) evolveButton_->setEnabled(true);
}

// Draws each slot in one of three states: not needed (empty frame, grey), needed but not found
// (the unit's icon, grey) or found (the icon in full colour). A single missing slot clears
// materialsComplete_.
void MonsterEvolutionLayer::showMaterialSlots() {
    for (int i = 0; i < kMaterialSlots; ++i) {
        engine::Sprite* icon = materialMonsterIcons_[static_cast<std::size_t>(i)];
        const MaterialSlot& slot = slots_[static_cast<std::size_t>(i)];
        const bool empty = slot.masterId < 1;
        const bool missing = !empty && slot.boxIndex < 0;
        // Recorded before the icon's null test, so a shortage counts even if the layout has no
        // sprite for that slot.
        if (missing) materialsComplete_ = false;
        if (icon == nullptr) continue;
        setFrame(icon, empty ? kiv::createSpriteFrame(kEmptySlotFrame) : kiv::getSquareIconSpriteFrame(slot.masterId));
        icon->setColor(empty || missing ? kMissingTint : engine::Color3B::WHITE);
    }
}

// Fills the slots greedily: each takes the first unit in box order that has the needed id, is not
// the target, is in no deck and was not taken by an earlier slot. If two slots need id 7 and such
// units sit at positions 3 and 5, the first slot gets 3 and the second gets 5; with only position
// 3 available, the second keeps boxIndex -1 and counts as missing.
void MonsterEvolutionLayer::buildSlot(int targetIndex) {
    const std::vector<kiv::Kiv*> units = player()->getKivs();
    // Cleared before the range test, so a bad target leaves ten empty slots and not those of an
    // earlier unit.
    slots_.fill(MaterialSlot{});
    if (targetIndex < 0 || targetIndex >= static_cast<int>(units.size())) return;
    const auto& ids = units[static_cast<std::size_t>(targetIndex)]->getEvolveMaterials();
    std::vector<bool> chosen(units.size(), false);
    for (int i = 0; i < kMaterialSlots; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        MaterialSlot& slot = slots_[static_cast<std::size_t>(i)];
        // An id of 0 or less becomes -1, which showMaterialSlots draws as not needed and
        // requestPositions leaves out.
        slot.masterId = id > 0 ? id : -1;
        for (int position = 0; position < static_cast<int>(units.size()); ++position) {
            if (position == targetIndex || chosen[static_cast<std::size_t>(position)]) continue;
            if (units[static_cast<std::size_t>(position)]->getId() != id || player()->isInDeck(position)) continue;
            chosen[static_cast<std::size_t>(position)] = true;
            slot.boxIndex = position;
            break;
        }
    }
}

// True when every deck holding the target can take the rise in cost, and also when no deck holds
// it. False if there is no target.
bool MonsterEvolutionLayer::validateDeckCostAfterEvolution() const {
    kiv::Kiv* unit = targetUnit();
    if (unit == nullptr) return false;
    const int target = MonsterEvolutionController::sharedController()->gettargetKivIndex();
    // Only the difference matters, because the target's present cost is already counted in the
    // deck's used total. With capacity 100 and 95 used, room is 5; a unit going from cost 10 to 16
    // has delta 6 and does not fit, while one going to 15 fits exactly.
    const int delta = kiv::KivMasterDataManager::recordOf(unit->getEvolve()).cost - unit->getCost();
    bool fits = true;
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        if (!player()->isInDeck(target, deck)) continue;
        int used = 0;
        // A null member is an unfilled deck place and adds nothing.
        for (kiv::Kiv* member : player()->getDeckKivs(deck)) used += member != nullptr ? member->getCost() : 0;
        const int room = player()->getDeckCapacity() - used;
        QVLogger::log(QVLogger::Debug, "%s:%d deck %d delta %d room %d", __PRETTY_FUNCTION__, __LINE__, deck, delta,
                      room);
        // The loop goes on after a failure, so the log shows the figures for every deck that holds
        // the unit.
        if (room < delta) fits = false;
    }
    return fits;
}

void MonsterEvolutionLayer::showPopup(PopupType type) {
    auto* popup = dynamic_cast<MonsterEvolutionPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterEvolutionPopupLayer));
    if (popup == nullptr) return;
    const PopupText& text = kPopupTexts[type == kMaterialInDeck ? 1 : 0];
    popup->setTitleAndBody(text.title, text.body);
    addChild(popup, kPopupZOrder, kPopupTag);
}

// Lists the failed conditions in the order level, materials, gold. An empty result means that all
// three hold, which is how onEvolveButtonPushed tests it.
std::string MonsterEvolutionLayer::missingConditions() const {
    std::string message;
    if (!levelAtMaximum_) message += kLevelShort;
    if (!materialsComplete_) message += kMaterialsShort;
    if (!goldEnough_) message += kGoldShort;
    return message;
}

// For target 12 and slots that chose 3, nothing and 5, the result is {12, 3, 5}: slot order is
// kept and gaps leave no mark.
std::vector<int> MonsterEvolutionLayer::requestPositions() const {
    std::vector<int> positions{MonsterEvolutionController::sharedController()->gettargetKivIndex()};
    for (const MaterialSlot& slot : slots_) {
        if (slot.masterId > 0 && slot.boxIndex >= 0) positions.push_back(slot.boxIndex);
    }
    return positions;
}

// The checks run from the flags to the deck cost, and the first refusal ends the push, so the cost
// popup appears only once level, materials and gold are all in order.
void MonsterEvolutionLayer::onEvolveButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const std::string message = missingConditions();
    if (!message.empty()) {
        addPopupLayerAsChild("", message, kPopupTagDefault);
        return;
    }
    if (!validateDeckCostAfterEvolution()) {
        showPopup(kCostOver);
        return;
    }
    addActivityIndicator(true, false);
    // Disabled before sending, so a second push cannot send the same evolution while the first is
    // under way.
    if (evolveButton_ != nullptr) evolveButton_->setEnabled(false);
    request_->send(requestPositions());
}

// The indicator goes first, whatever the status. The deck refusal gets its own popup, and only
// status 1 goes on to the result.
void MonsterEvolutionLayer::requestCompleted(HomeApiAccessor*, int status) {
    removeActivityIndicator(true);
    if (status == kMaterialInDeckStatus) {
        showPopup(kMaterialInDeck);
        return;
    }
    if (status != 1) return;
    const int evolvedIndex = request_->getResultKivIndex();
    // The list is fetched again because the result is a position in the box as it stands after the
    // reply; it is range checked before being used as an index.
    const std::vector<kiv::Kiv*> units = player()->getKivs();
    if (evolvedIndex < 0 || evolvedIndex >= static_cast<int>(units.size())) {
        addConnectionErrorPopupAsChild(nullptr, request_);
        return;
    }
    kiv::SaveDataManager::getInstance()->setKnownKivId(units[static_cast<std::size_t>(evolvedIndex)]->getId(), true);
    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    // The controller must be complete before the outro starts, because the animation screen reads
    // its input from there.
    controller->setEvolvedMonsterIndex(evolvedIndex);
    controller->setReturnPoint(LayoutNames::MonsterEvolutionSelectLayer);
    outroWithCallback(this, callfunc_selector(MonsterEvolutionLayer::transitionToMonsterEvolveResult));
}

void MonsterEvolutionLayer::requestFailed(HomeApiAccessor*, int) {
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, request_);
}

void MonsterEvolutionLayer::onBackButtonPushed() {
    outroWithCallback(this, callfunc_selector(MonsterEvolutionLayer::transitionToMonsterEvolveSelect));
}

void MonsterEvolutionLayer::transitionToMonsterEvolveSelect() {
    kiv::transitionTo(LayoutNames::MonsterEvolutionSelectLayer);
}

void MonsterEvolutionLayer::transitionToMonsterEvolveResult() {
    kiv::transitionTo(LayoutNames::MonsterEvolutionAnimationLayer);
}

// Pulses the price or the current level while its condition fails, and sets plain white otherwise.
// Both labels share elapsed_, so they pulse in step.
void MonsterEvolutionLayer::update(float dt) {
    elapsed_ += dt;
    if (requiredCoinLabel_ != nullptr) {
        requiredCoinLabel_->setColor(goldEnough_ ? engine::Color3B::WHITE : kiv::warningPulseOnWhite(elapsed_));
    }
    if (currentMonsterLvLabel_ != nullptr) {
        currentMonsterLvLabel_->setColor(levelAtMaximum_ ? engine::Color3B::WHITE : kiv::warningPulseOnWhite(elapsed_));
    }
}

void MonsterEvolutionLayer::onEnter() {
    QVLayer::onEnter();
    // onNodeLoaded only records the missing target; the change of screen waits until the base
    // class has finished entering.
    if (targetMissing_) transitionToMonsterEvolveSelect();
}

bool MonsterEvolutionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// Any other target or name yields an empty function. The handler captures this, so it must not be
// called after the layer is gone.
std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEvolutionLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onEvolveButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onEvolveButtonPushed(sender, event); };
}

void MonsterEvolutionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::embedUnitsMenu(mainMenu_, this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(MonsterEvolutionLayer::onBackButtonPushed);
    }
    // Without a target neither reload nor scheduleUpdate runs, so the labels keep the layout's
    // contents until onEnter leaves the screen.
    targetMissing_ = targetUnit() == nullptr;
    if (targetMissing_) {
        QVLogger::log(QVLogger::Debug, "%s:%d the unit to evolve is not in the box", __PRETTY_FUNCTION__, __LINE__);
        if (evolveButton_ != nullptr) evolveButton_->setEnabled(false);
        return;
    }
    reload();
    scheduleUpdate();
}
