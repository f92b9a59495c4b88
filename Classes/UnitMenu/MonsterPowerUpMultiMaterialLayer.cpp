/*
 * Lets the player pick materials for all slots in one grid, with the number of picks and their
 * price shown as they change. Loading copies the controller's current materials into the grid as
 * picks. From then on the grid alone holds the working selection, and onChangeSelected() redraws
 * the labels from it. Only OK writes the selection back to the shared MonsterPowerUpController.
 * Both OK and back play an outro and then move to the power-up screen.
 */
#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer.h"

#include <unordered_set>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/PowerUpRules.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "素材ユニット選択";
// Taken from the shared list controls, so a change to the margins or insets belongs there.
constexpr float kTopMargin = MonsterListControls::kTopMargin;
constexpr float kBottomMargin = MonsterListControls::kBottomMargin;
constexpr int kSliderTopInset = MonsterListControls::kSliderTopInset;
constexpr int kSliderBottomInset = MonsterListControls::kSliderBottomInset;

// Gives 0 without a base or without materials, so calcPowerupPrice() is not called on a null base
// or with an empty list.
int priceOf(const std::vector<kiv::Kiv*>& materials) {
    kiv::Kiv* base = MonsterPowerUpController::sharedController()->getBaseKiv();
    return base == nullptr || materials.empty() ? 0 : base->calcPowerupPrice(materials);
}

}  // namespace

MonsterPowerUpMultiMaterialLayer* MonsterPowerUpMultiMaterialLayer::create() {
    return engine::create<MonsterPowerUpMultiMaterialLayer>();
}

std::string MonsterPowerUpMultiMaterialLayer::getPageTitle() { return kPageTitle; }

int MonsterPowerUpMultiMaterialLayer::getSortSaveType() { return kiv::SaveDataManager::PowerUpMaterials; }

// Nothing happens for a single touch, since the count and price are handled in onChangeSelected()
// and the slots are written on OK.
void MonsterPowerUpMultiMaterialLayer::onSelected(kiv::Kiv*, int) {}

// Each label is tested by itself, so one can be updated without the other. The 5 is fixed text and
// has to match MonsterPowerUpController::kMaterialSlots.
void MonsterPowerUpMultiMaterialLayer::showPicks(std::size_t picks, int price) {
    if (powerupNumberLabel_ != nullptr) powerupNumberLabel_->setString(std::to_string(picks) + "/5");
    if (priceLabel_ != nullptr) priceLabel_->setString(std::to_string(price));
}

// Count and price are worked out anew from the whole selection rather than adjusted by one unit,
// so adding, removing and clearing picks can share this path.
void MonsterPowerUpMultiMaterialLayer::onChangeSelected() {
    if (list_.grid == nullptr) return;
    const std::vector<kiv::Kiv*> picked = list_.grid->getSelectedKivs();
    showPicks(picked.size(), priceOf(picked));
}

void MonsterPowerUpMultiMaterialLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

void MonsterPowerUpMultiMaterialLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The indexes follow the order of picking. Without a grid the list is empty, and the loop
    // below then sets each slot to kNone.
    const std::vector<int> picked = list_.grid != nullptr ? list_.grid->getSelectedKivIndexes() : std::vector<int>{};
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // The loop runs over all slots, not just the picks, so that old materials do not stay behind.
    // Picks 12, 7 and 30 go to slots 0, 1 and 2, and the remaining slots get kNone.
    for (int slot = 0; slot < MonsterPowerUpController::kMaterialSlots; ++slot) {
        // This selects the slot that the next setMaterialKivIndex() call writes to, so it has to
        // come first.
        controller->setMaterialFrameIndex(slot);
        const bool filled = slot < static_cast<int>(picked.size());
        controller->setMaterialKivIndex(filled ? picked[static_cast<std::size_t>(slot)] : MonsterPowerUpController::kNone);
    }
    outroWithCallback(this, callfunc_selector(MonsterPowerUpMultiMaterialLayer::transitionToMonsterPowerUp));
}

// Drops only the picks in the grid. The controller's slots stay as they are until OK, so clearing
// and then going back changes nothing.
void MonsterPowerUpMultiMaterialLayer::onClearButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (list_.grid != nullptr) list_.grid->clearSelected();
}

void MonsterPowerUpMultiMaterialLayer::onChangeSortPushed(engine::Ref*, engine::Control::EventType) {
    list_.openSortPopup();
}

// Takes no sender or event because the title header calls it through a plain callfunc selector,
// not as a control handler.
void MonsterPowerUpMultiMaterialLayer::onBackPushed() {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(MonsterPowerUpMultiMaterialLayer::transitionToMonsterPowerUp));
}

// Runs as the callback of the outro, which is why it has no arguments and is a method of its own.
void MonsterPowerUpMultiMaterialLayer::transitionToMonsterPowerUp() {
    kiv::transitionTo(LayoutNames::MonsterPowerUpLayer);
}

bool MonsterPowerUpMultiMaterialLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                                 engine::Node* node) {
    // Only names meant for this layer are bound; for another target the answer is false and no
    // field changes.
    if (target != this) return false;
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "boxCapacityLabel") return (boxCapacityLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "okButton") return (okButton_ = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "priceLabel") return (priceLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "powerupNumberLabel") return (powerupNumberLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    // This picker has no mini info of its own.
    return list_.assign(memberName, node, "scrollView", "", "sortSelectLayer");
}

std::function<void(engine::Ref*, engine::Control::EventType)>
MonsterPowerUpMultiMaterialLayer::onResolveCCBCCControlSelector(engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that there is no handler here, both for another target
    // and for an unknown name.
    if (target != this) return {};
    using Handler = void (MonsterPowerUpMultiMaterialLayer::*)(engine::Ref*, engine::Control::EventType);
    // A new control button in the layout needs an entry here under the exact name the layout uses.
    // onBackPushed() has none because onNodeLoaded() gives it to the title header.
    const std::pair<const char*, Handler> handlers[] = {
        {"onChangeSortPushed", &MonsterPowerUpMultiMaterialLayer::onChangeSortPushed},
        {"onClearButtonPushed", &MonsterPowerUpMultiMaterialLayer::onClearButtonPushed},
        {"onOkButtonPushed", &MonsterPowerUpMultiMaterialLayer::onOkButtonPushed},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (name == handlerName) {
            // The handler is copied into the lambda by an explicit capture, since a structured
            // binding cannot be captured by its bare name before C++20. The lambda also keeps a
            // plain this pointer, so it must not be called after the layer is gone.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

// Works in a fixed order: the grid is filled first, then units are disabled, and only then are the
// current materials picked in it. The picks refer to units by box index, so they need the filled
// grid.
void MonsterPowerUpMultiMaterialLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.grid, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortPopup, "sortSelectLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortLabel, "sortLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, boxCapacityLabel_, "boxCapacityLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, okButton_, "okButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, priceLabel_, "priceLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, powerupNumberLabel_, "powerupNumberLabel");
    kiv::embedUnitsMenu(mainMenu_, this);
    list_.preparePopups(this);

    Player* player = DataManager::sharedDataManager()->getPlayer();
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    const std::vector<kiv::Kiv*> units = player->getKivs();
    if (boxCapacityLabel_ != nullptr) {
        boxCapacityLabel_->setString(std::to_string(units.size()) + "/" + std::to_string(player->getBoxSize()));
    }
    list_.fillGrid(MonsterSelectorScrollView::kMultiple, kTopMargin, kBottomMargin, units, getSortSaveType(), this);
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecks(false);
        // The current materials are not added to the disabled units as they are on the single-slot
        // screen, because here the player must be able to unpick them.
        list_.grid->updateDisables(kiv::powerUpMaterialDisables(*player, controller->getBaseKivIndex()));
        list_.grid->updateSkillUp(controller->getBaseKiv());
        list_.grid->updateActionLvExp(controller->getBaseKiv());
        list_.grid->adjustSliderFrameTopAndBottomInsets(kSliderTopInset, kSliderBottomInset);
    }
    list_.showOrderName();
    // These are box indexes in slot order, with empty slots left out. Materials in slots 0 and 3
    // become the first and second pick, so pressing OK at once moves them to slots 0 and 1.
    const std::vector<int> slots = controller->getFilledMaterialKivIndexes();
    if (list_.grid != nullptr) {
        for (int slot : slots) list_.grid->setSelectKiv(slot);
    }
    // The first count and price come from the controller rather than from the grid, so the labels
    // are filled in even when there is no grid.
    showPicks(slots.size(), priceOf(controller->getMaterialKivs()));
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(MonsterPowerUpMultiMaterialLayer::onBackPushed));
    }
}
