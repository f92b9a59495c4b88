/*
 * Runs the starter choice from the first tap to the registration of the account. Loading numbers
 * the cells and starts with no choice; each tap on a cell then goes through onSelectMonster, which
 * keeps the cell marks, the detail labels and selected_ in step. Deciding opens the confirmation
 * and disables the decide button, cancelling enables it again, and confirming sends the request.
 * The answer comes back through requestCompleted or requestFailed. Leaving the stage detaches the
 * layer from the request, and entering attaches it again.
 */
#include "Classes/Tutorial/TutorialMonsterSelectLayer.h"

#include "Classes/API/Register.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivSound.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "Classes/Tutorial/TutorialMonsterSelectCell.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// The one status that requestCompleted takes as success; each other value counts as a refusal.
constexpr int kRegistered = 1;

std::string numberText(int value) { return std::to_string(value); }

}  // namespace

TutorialMonsterSelectLayer* TutorialMonsterSelectLayer::create() { return engine::create<TutorialMonsterSelectLayer>(); }

TutorialMonsterSelectLayer::TutorialMonsterSelectLayer() : registration_(new HomeApi::Register(this)) {
    // The records follow cell order, not id order: slot 1 holds the record of id 9 and slot 2 that
    // of id 5. A choice can therefore index starters_ directly.
    for (std::size_t i = 0; i < kStarterIds.size(); ++i) starters_[i] = kiv::KivMasterDataManager::recordOf(kStarterIds[i]);
    // The names must match the layout's. Here "monster1" to "monster3" are whole cells, while
    // inside a cell the same names mean its pictures.
    members_.add("skillNameLabel", skillNameLabel_)
        .add("skillDescriptionLabel", skillDescriptionLabel_)
        .add("combinationSkillLabel", combinationSkillLabel_)
        .add("combinationSkillDescriptionLabel", combinationSkillDescriptionLabel_)
        .add("costLabel", costLabel_)
        .add("hpLabel", hpLabel_)
        .add("atkLabel", atkLabel_)
        .add("intLabel", intLabel_)
        .add("faceIcon", faceIcon_)
        .add("monsterNameLabel", monsterNameLabel_)
        .add("confirmNode", confirmNode_)
        .add("confirmFace", confirmFace_)
        .add("confirmNameLabel", confirmNameLabel_)
        .add("decideButton", decideButton_)
        .add("monster1", cells_[0])
        .add("monster2", cells_[1])
        .add("monster3", cells_[2]);
}

TutorialMonsterSelectLayer::~TutorialMonsterSelectLayer() {
    // Detached before the release, because the request may live on if something else still holds a
    // reference, and it must not call a destroyed layer.
    registration_->setDelegate(nullptr);
    registration_->release();
}

// --- Layout -----------------------------------------------------------------------------------

bool TutorialMonsterSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                           engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TutorialMonsterSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // Maps the layout's button names to methods; a name has to stand in this table for its button
    // to reach the layer.
    return kiv::controlHandler<TutorialMonsterSelectLayer>(
        this, name,
        {{"onDecidePushed", &TutorialMonsterSelectLayer::onDecidePushed},
         {"onConfirmOKPushed", &TutorialMonsterSelectLayer::onConfirmOKPushed},
         {"onConfirmCancelPushed", &TutorialMonsterSelectLayer::onConfirmCancelPushed}});
}

void TutorialMonsterSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The confirmation must start hidden, since isConfirmShown reads its visibility and would
    // otherwise turn every touch away.
    if (confirmNode_ != nullptr) confirmNode_->setVisible(false);
    TutorialManager::sharedManager()->setTutorialId(kStepId);
    for (int i = 0; i < kStarterCount; ++i) {
        // Numbering comes before the first onSelectMonster, which finds the chosen cell by
        // comparing its index with the choice.
        if (TutorialMonsterSelectCell* cell = cells_[static_cast<std::size_t>(i)]) cell->setMonsterIndex(i);
    }
    onSelectMonster(kNoChoice);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TutorialMonsterSelectLayer::onEnter() {
    QVLayer::onEnter();
    // Attaches again after an earlier onExit, so that an answer can reach the layer once it is
    // back on stage.
    registration_->setDelegate(this);
}

void TutorialMonsterSelectLayer::onExit() {
    // A late answer reaches nobody.
    registration_->setDelegate(nullptr);
    QVLayer::onExit();
}

// --- Choosing ---------------------------------------------------------------------------------

bool TutorialMonsterSelectLayer::isConfirmShown() const { return confirmNode_ != nullptr && confirmNode_->isVisible(); }

// A touch is refused while the confirmation is open, so the choice cannot change between deciding
// and confirming.
bool TutorialMonsterSelectLayer::onTouchBegan(engine::Touch*) { return !isConfirmShown(); }

void TutorialMonsterSelectLayer::onTouchEnded(engine::Touch* touch) {
    // The place where the finger lifts decides, not where it went down. The first cell hit wins,
    // and a release outside all plates leaves the choice as it was.
    for (int i = 0; i < kStarterCount; ++i) {
        TutorialMonsterSelectCell* cell = cells_[static_cast<std::size_t>(i)];
        if (cell == nullptr || !cell->isTouchCellInside(touch)) continue;
        kiv::playSoundEffect(SoundNames::SE_YES, false);
        onSelectMonster(i);
        return;
    }
}

// Input falls into three cases: 0 to 2 selects a starter, a negative value hides the arrows
// without touching the tint, and 3 or more matches no cell, so all are dimmed. The last two both
// end as kNoChoice.
void TutorialMonsterSelectLayer::onSelectMonster(int choice) {
    for (TutorialMonsterSelectCell* cell : cells_) {
        if (cell == nullptr) continue;
        if (choice < 0) {
            cell->reset();
        } else {
            cell->setIsSelected(cell->getMonsterIndex() == choice);
        }
    }
    const bool chosen = choice >= 0 && choice < kStarterCount;
    if (!chosen) {
        clearDetails();
    } else if (choice != selected_) {
        showDetailsOf(starters_[static_cast<std::size_t>(choice)]);
    }
    selected_ = chosen ? choice : kNoChoice;
}

void TutorialMonsterSelectLayer::showDetailsOf(const kiv::KivMasterData& kind) {
    setFaceSprite(kind.id);
    // Pairing each label with its text lets one loop handle labels the layout lacks. The numbers
    // are the record's initial values.
    const std::pair<engine::Label*, std::string> texts[] = {
        {monsterNameLabel_, kind.name.str()},
        {skillNameLabel_, kind.skill.name.str()},
        {skillDescriptionLabel_, kind.skill.description.str()},
        {combinationSkillLabel_, kind.combinationSkill.name.str()},
        {combinationSkillDescriptionLabel_, kind.combinationSkill.description.str()},
        {costLabel_, numberText(kind.cost)},
        {hpLabel_, numberText(kind.initHp)},
        {atkLabel_, numberText(kind.initAtk)},
        {intLabel_, numberText(kind.initInt)},
    };
    for (const auto& [label, text] : texts) {
        if (label != nullptr) label->setString(text);
    }
}

void TutorialMonsterSelectLayer::clearDetails() {
    // The same nine labels as in showDetailsOf; a label added there belongs here too, or its old
    // text would outlast the choice.
    for (engine::Label* label : {monsterNameLabel_, skillNameLabel_, skillDescriptionLabel_, combinationSkillLabel_,
                                 combinationSkillDescriptionLabel_, costLabel_, hpLabel_, atkLabel_, intLabel_}) {
        if (label != nullptr) label->setString("");
    }
}

void TutorialMonsterSelectLayer::setFaceSprite(int masterId) {
    if (faceSprite_ != nullptr) faceSprite_->removeFromParent();
    // Removal from the parent can destroy the sprite, so the pointer is cleared at once and the
    // early returns below leave no stale one behind.
    faceSprite_ = nullptr;
    if (faceIcon_ == nullptr) return;
    engine::SpriteFrame* frame = kiv::getSquareIconSpriteFrame(masterId);
    // Without an icon frame an empty sprite takes the place, so the previous starter's face is
    // still replaced.
    faceSprite_ = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    if (faceSprite_ == nullptr) return;
    faceSprite_->setPosition(engine::Vec2(0, 0));
    faceIcon_->addChild(faceSprite_);
}

// --- Deciding ---------------------------------------------------------------------------------

void TutorialMonsterSelectLayer::setDecideEnabled(bool enabled) {
    if (decideButton_ != nullptr) decideButton_->setEnabled(enabled);
}

void TutorialMonsterSelectLayer::onDecidePushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Nothing is chosen yet, and -1 must not be used as an index into starters_.
    if (selected_ < 0) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const kiv::KivMasterData& kind = starters_[static_cast<std::size_t>(selected_)];
    if (confirmNode_ != nullptr) confirmNode_->setVisible(true);
    if (confirmFace_ != nullptr) {
        if (engine::SpriteFrame* frame = kiv::getSquareIconSpriteFrame(kind.id)) confirmFace_->setSpriteFrame(frame);
    }
    if (confirmNameLabel_ != nullptr) confirmNameLabel_->setString(kind.name.str() + "でよろしいですか");
    // Stays off while the confirmation is open and during the request; cancelling or a failed
    // request turns it on again.
    setDecideEnabled(false);
}

void TutorialMonsterSelectLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // selected_ is kept, so the player can decide on the same starter again or tap another.
    if (confirmNode_ != nullptr) confirmNode_->setVisible(false);
    setDecideEnabled(true);
}

void TutorialMonsterSelectLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    if (selected_ < 0) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (confirmNode_ != nullptr) confirmNode_->setVisible(false);
    // The request and the stored value use the cell's position counted from 1, not the master id:
    // the middle cell is choice 1 and sends 2, though its starter has id 9.
    const int partner = selected_ + 1;
    // Set before the answer is known; the explicit flush follows in requestCompleted once the
    // registration has succeeded.
    engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, partner);
    registration_->sendRequest(TutorialManager::sharedManager()->getPlayerName(), partner);
    // Input stays off until the answer: one account per confirmation.
    addActivityIndicator(true, false);
}

// --- The registration -------------------------------------------------------------------------

void TutorialMonsterSelectLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // Comes first because both outcomes below need the wait started in onConfirmOKPushed to end.
    removeActivityIndicator(true);
    if (status == kRegistered) {
        // Writes the partner type to storage before the scene changes.
        engine::UserDefault::getInstance()->flush();
        proceedToBattle();
        return;
    }
    // The server answered but did not register the player, so the error is shown and the flow
    // returns to the title instead of offering another try here.
    addConnectionErrorPopupAsChild(nullptr, accessor);
    OpeningTitleLayer::backToOpeningTitle();
}

// Handles a request that brought no usable result. The confirmation was already hidden on OK, so
// ending the wait and enabling the decide button restores the choosing state, with selected_ still
// set.
void TutorialMonsterSelectLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    addConnectionErrorPopupAsChild(nullptr, accessor);
    removeActivityIndicator(true);
    // The player stays to decide again.
    setDecideEnabled(true);
}

// The manager replaces the scene, so this layer's part ends here.
void TutorialMonsterSelectLayer::proceedToBattle() { TutorialManager::sharedManager()->replaceSceneToTutorial(TutorialManager::kBattleStepId); }
