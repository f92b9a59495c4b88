/*
 * Shows the player's box as a grid and turns one tap into the base of a new power-up. The layout
 * first hands over its nodes by name; onNodeLoaded then checks them, builds the frame, fills the
 * grid and disables the units that are finished growing. The grid, the popups and the header call
 * back into the handlers here. A selection is written to the shared MonsterPowerUpController
 * before the outro starts, and the transition passed to the outro opens the next screen, which
 * reads the base from there.
 */
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"

#include <unordered_set>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/PowerUpRules.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "ベースユニット選択";

}  // namespace

MonsterPowerUpBaseLayer* MonsterPowerUpBaseLayer::create() { return engine::create<MonsterPowerUpBaseLayer>(); }

std::string MonsterPowerUpBaseLayer::getPageTitle() { return kPageTitle; }

int MonsterPowerUpBaseLayer::getSortSaveType() { return kiv::SaveDataManager::PowerUpBase; }

// An empty message means the unit has nothing to announce, so an ordinary tap passes without a
// popup. The null test comes first because the message is built from the unit.
void MonsterPowerUpBaseLayer::onCellTouched(kiv::Kiv* unit, int) {
    if (unit == nullptr) return;
    const std::string message = kiv::maxedGrowthMessage(unit);
    if (!message.empty()) addPopupLayerAsChild("", message, kPopupTagDefault);
}

void MonsterPowerUpBaseLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
    MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
    // The reset has to come before the new base is stored, since it sets the base to kNone as
    // well. It also drops material positions left from an earlier power-up, which would otherwise
    // be joined to this base.
    controller->reset();
    controller->setBaseKivIndex(boxIndex);
    leaveAfterOutro(callfunc_selector(MonsterPowerUpBaseLayer::transitionToMonsterPowerUp));
}

void MonsterPowerUpBaseLayer::onSortButtonPushed(engine::Ref*, engine::Control::EventType) { list_.openSortPopup(); }

void MonsterPowerUpBaseLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

// Leaves the shared controller as it is; a base is written by onSelected alone on this screen.
void MonsterPowerUpBaseLayer::onBackButtonPushed() {
    leaveAfterOutro(callfunc_selector(MonsterPowerUpBaseLayer::transitionToMonsterMenu));
}

void MonsterPowerUpBaseLayer::update(float dt) { counter_.update(dt); }

void MonsterPowerUpBaseLayer::transitionToMonsterMenu() { kiv::transitionTo(LayoutNames::MonsterMenuLayer); }

void MonsterPowerUpBaseLayer::transitionToMonsterPowerUp() { kiv::transitionTo(LayoutNames::MonsterPowerUpLayer); }

bool MonsterPowerUpBaseLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target != this) return false;
    // Each branch stores the cast result and reports whether it worked: a node of another type
    // leaves the member null and returns false. Names not matched here go on to the list controls.
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "boxCapacityLabel") return (counter_.capacity = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "monsterNumLabel") return (counter_.count = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "unitCountIndicator") return (unitCountIndicator_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "sortTypeIndicator") return (sortTypeIndicator_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return list_.assign(memberName, node, "scrollView", "monsterMiniInfoLayer", "sortSelectLayer");
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterPowerUpBaseLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function says that this layer has no handler for the target or name.
    if (target != this || name != "onSortButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onSortButtonPushed(sender, event); };
}

void MonsterPowerUpBaseLayer::prepareFrame() {
    // Called from onNodeLoaded after the layout members are assigned, since it hands the menu,
    // popups and header their owner.
    kiv::embedUnitsMenu(mainMenu_, this);
    list_.preparePopups(this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        // onBackButtonPushed is virtual, so the header's button reaches an override in a derived
        // class too.
        titleHeader->callbackSelector = callfunc_selector(MonsterPowerUpBaseLayer::onBackButtonPushed);
    }
}

void MonsterPowerUpBaseLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The checks run before anything uses the members. The grid, labels and sprites may still be
    // null afterwards, hence the tests further down.
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.grid, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.miniInfo, "monsterMiniInfoLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortPopup, "sortSelectLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortLabel, "sortLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.capacity, "boxCapacityLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.count, "monsterNumLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, unitCountIndicator_, "unitCountIndicator");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, sortTypeIndicator_, "sortTypeIndicator");
    prepareFrame();

    Player* player = DataManager::sharedDataManager()->getPlayer();
    // One list of units serves the grid, the disabled positions and the count, so all three speak
    // of the same box.
    const std::vector<kiv::Kiv*> units = player->getKivs();
    list_.fillGrid(MonsterSelectorScrollView::kSingle, kTopMargin, kBottomMargin, units, getSortSaveType(), this);
    if (list_.miniInfo != nullptr) list_.miniInfo->setButtonType(getPopupButtonType());
    if (list_.grid != nullptr) list_.grid->updateIsInDecks(false);
    list_.showOrderName();
    // The two indicators are raised to local order 1, in front of siblings left at 0.
    if (unitCountIndicator_ != nullptr) unitCountIndicator_->setLocalZOrder(1);
    if (sortTypeIndicator_ != nullptr) sortTypeIndicator_->setLocalZOrder(1);

    // Collects positions in the list, not unit ids: if the units at 0 and 3 can grow no further,
    // the set is {0, 3}. Two copies of the same unit are thus judged separately.
    std::unordered_set<int> finished;
    for (int position = 0; position < static_cast<int>(units.size()); ++position) {
        if (!kiv::canStillGrow(units[static_cast<std::size_t>(position)])) finished.insert(position);
    }
    // Comes after fillGrid, as the positions refer to the units handed over there.
    if (!finished.empty() && list_.grid != nullptr) list_.grid->updateDisables(finished);
    counter_.show(static_cast<int>(units.size()), player->getBoxSize());
    if (list_.grid != nullptr) list_.grid->adjustSliderFrameTopAndBottomInsets(kSliderTopInset, kSliderBottomInset);
    // Starts the per-frame update that drives the counter, once its numbers have been set.
    scheduleUpdate();
}
