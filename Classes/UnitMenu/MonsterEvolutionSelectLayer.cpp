/*
 * Lists the box and passes the chosen position on to the evolution screen. onNodeLoaded fills the
 * grid from the player's units and then disables those that cannot evolve. A choice arrives in
 * onSelected, which stores the position in the shared controller and leaves through the outro.
 * Sorting is handed to list_ and the box count to counter_, so this class mostly connects them to
 * the layout and to the screen changes.
 */
#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"

#include <unordered_set>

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
#include "Classes/UnitMenu/MonsterEvolutionController.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "進化ユニット選択";

// The box positions of the units that have no evolved form.
std::unordered_set<int> unitsWithoutEvolution(const std::vector<kiv::Kiv*>& units) {
    std::unordered_set<int> positions;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // An evolve id of 0 means no evolved form. Units with evolve ids 5, 0, 9 and 0 give the
        // positions {1, 3}.
        if (units[i]->getEvolve() == 0) positions.insert(static_cast<int>(i));
    }
    return positions;
}

}  // namespace

MonsterEvolutionSelectLayer* MonsterEvolutionSelectLayer::create() {
    return engine::create<MonsterEvolutionSelectLayer>();
}

std::string MonsterEvolutionSelectLayer::getPageTitle() { return kPageTitle; }

// Selects the saved sort order kept for this screen; onNodeLoaded passes it to fillGrid.
int MonsterEvolutionSelectLayer::getSortSaveType() { return kiv::SaveDataManager::Evolution; }

void MonsterEvolutionSelectLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
    // Stored before the outro, because the evolution screen reads the target as soon as its layout
    // has loaded. The position is kept rather than the unit pointer, which is why the first
    // parameter goes unused.
    MonsterEvolutionController::sharedController()->settargetKivIndex(boxIndex);
    outroWithCallback(this, callfunc_selector(MonsterEvolutionSelectLayer::transitionToMonsterEvolution));
}

void MonsterEvolutionSelectLayer::onSortButtonPushed(engine::Ref*, engine::Control::EventType) {
    list_.openSortPopup();
}

void MonsterEvolutionSelectLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

void MonsterEvolutionSelectLayer::onBackButtonPushed() {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(MonsterEvolutionSelectLayer::transitionToMonsterMenu));
}

void MonsterEvolutionSelectLayer::transitionToMonsterMenu() { kiv::transitionTo(LayoutNames::MonsterMenuLayer); }

void MonsterEvolutionSelectLayer::transitionToMonsterEvolution() {
    kiv::transitionTo(LayoutNames::MonsterEvolutionLayer);
}

// Drives the pulse of the box count, and runs only because onNodeLoaded calls scheduleUpdate.
void MonsterEvolutionSelectLayer::update(float dt) { counter_.update(dt); }

// Each branch casts, stores and reports whether the type was right, so a node of the wrong type
// leaves that member null and returns false. Names not matched here go to list_, which is told
// what this layout calls its grid, mini info and sort popup.
bool MonsterEvolutionSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                            engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "boxCapacityLabel") return (counter_.capacity = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "monsterNumLabel") return (counter_.count = dynamic_cast<engine::Label*>(node)) != nullptr;
    return list_.assign(memberName, node, "scrollView", "monsterMiniInfoLayer", "sortSelectLayer");
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEvolutionSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Only the sort button is resolved here; other names get an empty function.
    if (target != this || name != "onSortButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onSortButtonPushed(sender, event); };
}

void MonsterEvolutionSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The checks come first, while the members are just as the layout left them. The grid, mini
    // info and header are still tested for null below before use.
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.grid, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.miniInfo, "monsterMiniInfoLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortPopup, "sortSelectLayer");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, list_.sortLabel, "sortLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.capacity, "boxCapacityLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, counter_.count, "monsterNumLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, titleHeader, "titleHeader");
    kiv::embedUnitsMenu(mainMenu_, this);
    list_.preparePopups(this);

    Player* player = DataManager::sharedDataManager()->getPlayer();
    // The same list feeds the grid, the disabled set and the count, so the positions in the set
    // refer to the units the grid was given.
    const std::vector<kiv::Kiv*> units = player->getKivs();
    list_.fillGrid(MonsterSelectorScrollView::kSingle, MonsterListControls::kTopMargin, MonsterListControls::kBottomMargin,
                   units, getSortSaveType(), this);
    if (list_.miniInfo != nullptr) list_.miniInfo->setButtonType(getPopupButtonType());
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecks(false);
        // Applied after fillGrid, since it marks entries of the list that the grid has just
        // received. The positions are box positions, as in onSelected.
        list_.grid->updateDisables(unitsWithoutEvolution(units));
        list_.grid->adjustSliderFrameTopAndBottomInsets(MonsterListControls::kSliderTopInset,
                                                        MonsterListControls::kSliderBottomInset);
    }
    list_.showOrderName();
    // Shows the units held against the box size; the number held may be the larger of the two.
    counter_.show(static_cast<int>(units.size()), player->getBoxSize());
    if (titleHeader != nullptr) {
        // The header calls back through a bare target and selector, so it must not outlive this
        // layer with them set.
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(MonsterEvolutionSelectLayer::onBackButtonPushed);
    }
    scheduleUpdate();
}
