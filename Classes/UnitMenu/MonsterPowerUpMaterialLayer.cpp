/*
 * Lets the player pick one unit from the box for one material slot. Loading binds the layout's
 * nodes, fills the grid with the player's units and disables those that may not be used. A touch
 * then reaches onSelected(), which changes the shared MonsterPowerUpController and returns to the
 * power-up screen. The slot to change is not passed in: the controller must already hold it when
 * this screen opens.
 */
#include "Classes/UnitMenu/MonsterPowerUpMaterialLayer.h"

#include <unordered_set>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/PowerUpRules.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "素材ユニット選択";

}  // namespace

MonsterPowerUpMaterialLayer* MonsterPowerUpMaterialLayer::create() {
    return engine::create<MonsterPowerUpMaterialLayer>();
}

std::string MonsterPowerUpMaterialLayer::getPageTitle() { return kPageTitle; }

// Differs from the PowerUpMaterials value of the five-at-once screen, so the two lists are told
// apart when it comes to their sort setting.
int MonsterPowerUpMaterialLayer::getSortSaveType() { return kiv::SaveDataManager::PowerUpMaterial; }

void MonsterPowerUpMaterialLayer::onCellTouched(kiv::Kiv*, int) {}

// The controller is changed before the outro starts, so the power-up screen finds the new choice
// when it opens. The unit pointer is unused because the controller works with box indexes.
void MonsterPowerUpMaterialLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // The grid's remove cell reports -1 instead of a box index, and that empties the current slot.
    if (boxIndex == -1) {
        controller->removeMaterialKivIndex();
    } else {
        controller->setMaterialKivIndex(boxIndex);
    }
    leaveAfterOutro(callfunc_selector(MonsterPowerUpBaseLayer::transitionToMonsterPowerUp));
}

// Leaves by the same path as a choice but without touching the controller, so the slot keeps its
// material.
void MonsterPowerUpMaterialLayer::onBackButtonPushed() {
    leaveAfterOutro(callfunc_selector(MonsterPowerUpBaseLayer::transitionToMonsterPowerUp));
}

// The empty override keeps any per-frame work of the base class from running on this screen.
void MonsterPowerUpMaterialLayer::update(float) {}

bool MonsterPowerUpMaterialLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                            engine::Node* node) {
    if (target != this) return false;
    // The assignment sits inside the return: a node of another type casts to null, and the result
    // is then false.
    if (memberName == "boxCapacityLabel") return (boxCapacityLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    // Names not handled above, such as that of the main menu, are left to the base class.
    return MonsterPowerUpBaseLayer::onAssignCCBMemberVariable(target, memberName, node);
}

void MonsterPowerUpMaterialLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.grid, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.miniInfo, "monsterMiniInfoLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortPopup, "sortSelectLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortLabel, "sortLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, boxCapacityLabel_, "boxCapacityLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, titleHeader, "titleHeader");
    prepareFrame();

    Player* player = DataManager::sharedDataManager()->getPlayer();
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // The set is a local copy, so the materials can be added to it without changing anything the
    // rules function uses.
    std::unordered_set<int> disabled = kiv::powerUpMaterialDisables(*player, controller->getBaseKivIndex());
    // Despite its name, slot is a unit's box index here, not a slot number. Disabling the units
    // already chosen keeps one unit from filling two slots, and an index that is already in the
    // set changes nothing.
    for (int slot : controller->getFilledMaterialKivIndexes()) disabled.insert(slot);
    // One list serves both the grid and the count in the capacity label, so the two agree. With 37
    // units in a box of 50 the label reads 37/50.
    const std::vector<kiv::Kiv*> units = player->getKivs();
    list_.fillGrid(MonsterSelectorScrollView::kRemoveButton, kTopMargin, kBottomMargin, units, getSortSaveType(), this);
    if (list_.miniInfo != nullptr) list_.miniInfo->setButtonType(getPopupButtonType());
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecks(false);
        list_.grid->updateDisables(disabled);
        list_.grid->updateSkillUp(controller->getBaseKiv());
        list_.grid->updateActionLvExp(controller->getBaseKiv());
        list_.grid->adjustSliderFrameTopAndBottomInsets(kSliderTopInset, kSliderBottomInset);
    }
    list_.showOrderName();
    if (boxCapacityLabel_ != nullptr) {
        boxCapacityLabel_->setString(std::to_string(units.size()) + "/" + std::to_string(player->getBoxSize()));
    }
}
