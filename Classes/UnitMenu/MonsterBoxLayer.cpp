/*
 * Runs the box list screen. The layout's nodes are first bound by name; onNodeLoaded then checks
 * them, wires the header and popups, fills the grid and starts the frame updates that drive the
 * counter. Sorting is left to list_: the button opens its popup and the chosen order comes back
 * through onSortSelected. A tapped unit leads to its detail screen, and the back button leads
 * through the outro to the unit menu.
 */
#include "Classes/UnitMenu/MonsterBoxLayer.h"

#include "Classes/DataManager.h"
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
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ユニット一覧";

}  // namespace

MonsterBoxLayer* MonsterBoxLayer::create() { return engine::create<MonsterBoxLayer>(); }

std::string MonsterBoxLayer::getPageTitle() { return kPageTitle; }

int MonsterBoxLayer::getSortSaveType() { return kiv::SaveDataManager::UnitBox; }

int MonsterBoxLayer::getPopupButtonType() const { return MonsterMiniInfoLayer::kButtonTypeBox; }

void MonsterBoxLayer::onCellTouched(kiv::Kiv* unit, int boxIndex) {
    // Empty places are null entries in the grid, so a touch without a unit ends here, before the
    // sound.
    if (unit == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    MonsterInfoLayer::showMonsterInfoFromBox(boxIndex);
}

void MonsterBoxLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
}

void MonsterBoxLayer::onSortButtonPushed(engine::Ref*, engine::Control::EventType) { list_.openSortPopup(); }

void MonsterBoxLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

void MonsterBoxLayer::onBackButtonPushed() {
    // The change of screen is handed to the outro as its callback and not made here, so the two
    // stay in order.
    outroWithCallback(this, callfunc_selector(MonsterBoxLayer::transitionToMonsterMenu));
}

void MonsterBoxLayer::transitionToMonsterMenu() { kiv::transitionTo(LayoutNames::MonsterMenuLayer); }

void MonsterBoxLayer::update(float dt) { counter_.update(dt); }

bool MonsterBoxLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Names count only when this layer is the target. A known name whose node has another type
    // leaves its pointer null and returns false; a name not matched here goes on to list_.
    if (target != this) return false;
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "boxCapacityLabel") return (counter_.capacity = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "monsterNumLabel") return (counter_.count = dynamic_cast<engine::Label*>(node)) != nullptr;
    return list_.assign(memberName, node, "scrollView", "monsterMiniInfoLayer", "sortSelectLayer");
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterBoxLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this layer has no handler for the name.
    if (target != this || name != "onSortButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onSortButtonPushed(sender, event); };
}

void MonsterBoxLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.grid, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.miniInfo, "monsterMiniInfoLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortLabel, "sortLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.capacity, "boxCapacityLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.count, "monsterNumLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortPopup, "sortSelectLayer");
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(MonsterBoxLayer::onBackButtonPushed);
    }
    kiv::embedUnitsMenu(mainMenu_, this);
    list_.preparePopups(this);

    Player* player = DataManager::sharedDataManager()->getPlayer();
    // This vector is the screen's own copy, so the padding below does not add empty places to the
    // player's units.
    std::vector<kiv::Kiv*> places = player->getKivs();
    // Taken before the padding, which would otherwise raise the count shown to the full capacity.
    const int held = static_cast<int>(places.size());
    // Nulls fill the list up to the capacity: 38 units in a box of 100 get 62 empty places. With
    // 105 units nothing is cut, so those over the capacity are still listed.
    if (held < player->getBoxSize()) places.resize(static_cast<std::size_t>(player->getBoxSize()), nullptr);
    list_.fillGrid(MonsterSelectorScrollView::kBrowse, MonsterListControls::kTopMargin, MonsterListControls::kBottomMargin,
                   places, getSortSaveType(), this);
    if (list_.miniInfo != nullptr) list_.miniInfo->setButtonType(getPopupButtonType());
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecks(false);
        list_.grid->adjustSliderFrameTopAndBottomInsets(MonsterListControls::kSliderTopInset,
                                                        MonsterListControls::kSliderBottomInset);
    }
    counter_.show(held, player->getBoxSize());
    list_.showOrderName();
    // Without this, update would not run each frame and the count could not pulse.
    scheduleUpdate();
}
