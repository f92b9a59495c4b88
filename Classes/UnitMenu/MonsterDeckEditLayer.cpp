/*
 * Edits a working copy of the current deck: the grid holds the roles, while this layer keeps their
 * summed cost and their faces. commitParams loads both from the player; after that, each role
 * change reported by the grid updates the face, buttons, cost and marks. The player's deck is
 * written only in onFixDeckButtonPushed, so leaving by onBackOKButtonPushed keeps the old one. The
 * back button and back key go through a confirmation popup, chosen by whether all six roles are
 * filled.
 */
#include "Classes/UnitMenu/MonsterDeckEditLayer.h"

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEditErrorPopupLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr float kTopMargin = 62;
constexpr float kBottomMargin = 60;
constexpr int kSliderTopInset = 78;
constexpr int kSliderBottomInset = 4;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

MonsterDeckEditLayer* MonsterDeckEditLayer::create() { return engine::create<MonsterDeckEditLayer>(); }

MonsterDeckEditLayer::MonsterDeckEditLayer() {
    members_.add("multipleSelectFooter", multipleSelectFooter_).add("clearButton", clearButton_).add("okButton", okButton_);
    // Binds faceSprite0 to faceSprite5, so the number in the layout name is the role.
    for (int role = 0; role < kRoleCount; ++role) members_.add("faceSprite" + std::to_string(role), faceSprites_[role]);
}

MonsterDeckEditLayer::~MonsterDeckEditLayer() {
    // Matches the retain in showConfirmationDialog; a popup already closed is still held until
    // here or until the next one replaces it.
    if (popup_ != nullptr) popup_->release();
}

int MonsterDeckEditLayer::getSortSaveType() { return kiv::SaveDataManager::DeckEdit; }

// --- Loading -------------------------------------------------------------------------------------

void MonsterDeckEditLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    setUpSharedParts(__PRETTY_FUNCTION__, __LINE__);
    commitParams();
}

// Fills the screen from the player's current deck. The grid comes before the buttons and marks,
// since both ask it how many roles are given.
void MonsterDeckEditLayer::commitParams() {
    const std::vector<kiv::Kiv*> deck = player()->getCurrentDeckKivs();
    usedCost_ = 0;
    for (int role = 0; role < kRoleCount; ++role) {
        // The deck may be shorter than six or hold null slots; both count as an empty role that
        // costs nothing and shows the empty face.
        const kiv::Kiv* unit = role < static_cast<int>(deck.size()) ? deck[static_cast<std::size_t>(role)] : nullptr;
        if (unit != nullptr) usedCost_ += unit->getCost();
        showFace(role, unit);
    }
    list_.fillGrid(MonsterSelectorScrollView::kRole, kTopMargin, kBottomMargin, player()->getKivs(), getSortSaveType(),
                   this);
    if (list_.grid != nullptr) list_.grid->adjustSliderFrameTopAndBottomInsets(kSliderTopInset, kSliderBottomInset);
    // A deck with an empty slot is not fixed as it is.
    enableButtons();
    list_.showOrderName();
    updateLabel();
    updateScrollView();
}

// A null unit shows the empty face. If no frame can be made, the sprite keeps the picture it has.
void MonsterDeckEditLayer::showFace(int role, const kiv::Kiv* unit) {
    engine::Sprite* face = faceSprites_[static_cast<std::size_t>(role)];
    if (face == nullptr) return;
    engine::SpriteFrame* frame =
        unit != nullptr ? unit->createSquareIconSpriteFrame() : kiv::createSpriteFrame(MonsterSelectorCell::kEmptyFace);
    if (frame != nullptr) face->setSpriteFrame(frame);
}

void MonsterDeckEditLayer::enableButtons() {
    // The count comes from the grid, so call this after the grid has changed. With four roles
    // given only clear is enabled; with six, OK is too; without a grid, neither.
    const int roles = list_.grid != nullptr ? list_.grid->getRoledKivNum() : 0;
    if (okButton_ != nullptr) okButton_->setEnabled(roles == kRoleCount);
    if (clearButton_ != nullptr) clearButton_->setEnabled(roles > 0);
}

void MonsterDeckEditLayer::updateLabel() { showCost(usedCost_, getDeckCapacity()); }

// Needs usedCost_ up to date. The cost marks are renewed after each change, because a removed unit
// frees cost that others may now fit into.
void MonsterDeckEditLayer::updateScrollView() {
    markCostOvers(getDeckCapacity() - usedCost_);
    if (list_.grid == nullptr || list_.grid->getRoledKivNum() < kRoleCount) return;
    // With all six roles given there is none left to hand out, so every position in the box is
    // passed as disabled, whatever the unit costs.
    std::unordered_set<int> everyUnit;
    for (int i = 0; i < static_cast<int>(player()->getKivs().size()); ++i) everyUnit.insert(i);
    list_.grid->updateDisables(everyUnit);
}

// --- Roles ---------------------------------------------------------------------------------------

void MonsterDeckEditLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
}

void MonsterDeckEditLayer::onChangeSelected(kiv::Kiv* unit, int role, bool selected) {
    // The role indexes the six faces, so anything outside 0 to 5 is dropped before the face or the
    // cost is touched.
    if (unit == nullptr || role < 0 || role >= kRoleCount) return;
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, unit->getName().c_str());
    showFace(role, selected ? unit : nullptr);
    enableButtons();
    // A running sum: at 40, selecting a unit of cost 12 gives 52 and deselecting it gives 40
    // again. It must change before the two calls below, which read it.
    usedCost_ += selected ? unit->getCost() : -unit->getCost();
    updateLabel();
    updateScrollView();
}

void MonsterDeckEditLayer::onClearButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (list_.grid != nullptr) list_.grid->clearRoledKivIndexes();
    for (int role = 0; role < kRoleCount; ++role) showFace(role, nullptr);
    if (okButton_ != nullptr) okButton_->setEnabled(false);
    if (clearButton_ != nullptr) clearButton_->setEnabled(false);
    // Set outright and not subtracted unit by unit, after the grid has dropped its roles, so the
    // sum is 0 whatever it was before.
    usedCost_ = 0;
    updateLabel();
    updateScrollView();
}

void MonsterDeckEditLayer::onFixDeckButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Both ways here, the OK button and the decision popup, are offered only with six roles, so a
    // partial deck is not written. The deck goes to the player before the outro starts, ready for
    // the deck screen.
    if (list_.grid != nullptr) player()->setDeckAtIndex(list_.grid->getRoledKivIndexes(), player()->getCurrentDeckIndex());
    outroWithCallback(this, callfunc_selector(MonsterDeckEditLayer::transitionToMonsterDeck));
}

// --- Leaving ---------------------------------------------------------------------------------------

void MonsterDeckEditLayer::onBackButtonPushed() { showConfirmationDialog(); }

void MonsterDeckEditLayer::showConfirmationDialog() {
    // A missing grid counts as incomplete, so the player can still leave without fixing.
    const bool complete = list_.grid != nullptr && list_.grid->getRoledKivNum() == kRoleCount;
    PopupLayer* popup = complete ? static_cast<PopupLayer*>(MonsterEditDecisionPopupLayer::create(this))
                                 : static_cast<PopupLayer*>(MonsterEditErrorPopupLayer::create(this));
    if (popup == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no confirmation popup", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // The new popup is retained besides being added as a child, so popup_ stays valid after it is
    // closed and removed; the back key handler relies on that when it asks for the parent.
    if (popup_ != nullptr) popup_->release();
    popup_ = popup;
    popup_->retain();
    addChild(popup, kTopmostZOrder);
}

void MonsterDeckEditLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        kiv::playSoundEffect(SoundNames::SE_NO, false);
        // A remembered popup that still has a parent is open. The key then closes it and stops,
        // which keeps a second popup from being stacked on the first; once it is closed, the key
        // asks anew.
        if (popup_ != nullptr && popup_->getParent() != nullptr) {
            if (auto* open = dynamic_cast<MonsterEditBasePopupLayer*>(popup_)) open->close();
            return;
        }
        showConfirmationDialog();
    });
}

void MonsterDeckEditLayer::onBackOKButtonPushed() {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Leaves without setDeckAtIndex, so the roles chosen in the grid are dropped.
    outroWithCallback(this, callfunc_selector(MonsterDeckEditLayer::transitionToMonsterDeck));
}

// --- Layout binding ----------------------------------------------------------------------------------

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterDeckEditLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // This screen's two buttons are matched first; other names, such as the sort button's, are
    // left to the base class.
    if (target == this && name == "onFixDeckButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onFixDeckButtonPushed(sender, event); };
    }
    if (target == this && name == "onClearButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onClearButtonPushed(sender, event); };
    }
    return MonsterDeckChoiceLayer::onResolveCCBCCControlSelector(target, name);
}
