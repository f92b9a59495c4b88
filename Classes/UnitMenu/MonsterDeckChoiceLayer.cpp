/*
 * Holds the common half of two deck screens: a table of layout names and the pointers they fill,
 * the shared set-up, the cost labels and the marking of units that cost too much. A derived screen
 * adds its own names in its constructor, calls setUpSharedParts once its nodes are loaded, and
 * then calls showCost and markCostOvers whenever the deck's cost changes. Sorting is passed to
 * list_, and leaving ends in transitionToMonsterDeck.
 */
#include "Classes/UnitMenu/MonsterDeckChoiceLayer.h"

#include <cstdio>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ユニット選択";

}  // namespace

MonsterDeckChoiceLayer::MonsterDeckChoiceLayer() {
    // The table is filled in the constructor so that it is ready before the first node is
    // assigned. A name added here is also covered by checkAll.
    members_.add("mainMenu", mainMenu_)
        .add("statusBar", statusBar_)
        .add("scrollView", list_.grid)
        .add("miniInfoLayer", list_.miniInfo)
        .add("sortSelectLayer", list_.sortPopup)
        .add("monsterUpperBar", monsterUpperBar_)
        .add("leftCostLabel", leftCostLabel_)
        .add("totalCostLabel", totalCostLabel_)
        .add("sortLabel", list_.sortLabel)
        .add("titleHeader", titleHeader)
        .add("noticeLabel", noticeLabel_)
        .add("popupBase", popupBase_);
}

std::string MonsterDeckChoiceLayer::getPageTitle() { return kPageTitle; }

int MonsterDeckChoiceLayer::getDeckCapacity() const {
    return DataManager::sharedDataManager()->getPlayer()->getDeckCapacity();
}

void MonsterDeckChoiceLayer::onChangeSortCriterion(engine::Ref*, engine::Control::EventType) { list_.openSortPopup(); }

void MonsterDeckChoiceLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

void MonsterDeckChoiceLayer::transitionToMonsterDeck() { kiv::transitionTo(LayoutNames::MonsterDeckLayer); }

// The function and line are those of the calling screen, so a failed check points there. Call it
// only after the nodes are assigned, as it works on the bound pointers.
void MonsterDeckChoiceLayer::setUpSharedParts(const char* function, int line) {
    members_.checkAll(source(), function, line);
    kiv::embedUnitsMenu(mainMenu_, this);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    if (statusBar_ != nullptr) statusBar_->setEnabled(false);
    list_.preparePopups(this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        // onBackButtonPushed is virtual, so the header reaches the derived screen's version
        // through this pointer.
        titleHeader->callbackSelector = callfunc_selector(MonsterDeckChoiceLayer::onBackButtonPushed);
    }
}

// A cost of 87 in a capacity of 100 shows "13" and "87/100". The remainder is not clamped, so a
// cost above the capacity shows as negative.
void MonsterDeckChoiceLayer::showCost(int cost, int capacity) {
    char text[32];
    if (leftCostLabel_ != nullptr) {
        std::snprintf(text, sizeof text, "%d", capacity - cost);
        leftCostLabel_->setString(text);
    }
    if (totalCostLabel_ != nullptr) {
        std::snprintf(text, sizeof text, "%d/%d", cost, capacity);
        totalCostLabel_->setString(text);
    }
}

void MonsterDeckChoiceLayer::markCostOvers(int remaining) {
    if (list_.grid == nullptr) return;
    const std::vector<kiv::Kiv*> units = DataManager::sharedDataManager()->getPlayer()->getKivs();
    // Holds positions in the player's unit list, so the grid must have been filled from that list
    // in the same order.
    std::vector<int> over;
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        // A unit that costs exactly what is left still fits: with 13 remaining, cost 13 is left
        // out and cost 14 is listed.
        if (units[static_cast<std::size_t>(i)]->getCost() > remaining) over.push_back(i);
    }
    list_.grid->updateCostOvers(over);
}

bool MonsterDeckChoiceLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterDeckChoiceLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onChangeSortCriterion") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onChangeSortCriterion(sender, event); };
}
