/*
 * Binds a list screen's grid, popups and sort label by name and wires them to each other. assign
 * stores the pointers, so it has to run before preparePopups and fillGrid, which skip what is
 * still null. Once the grid is filled it holds the current order: openSortPopup reads it from
 * there, and applyOrder writes it there before the label is refreshed.
 */
#include "Classes/UnitMenu/MonsterListControls.h"

#include "Classes/KivSound.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "engine/ui/Label.h"

bool MonsterListControls::assign(const std::string& memberName, engine::Node* node, const char* gridName,
                                 const char* miniInfoName, const char* sortPopupName) {
    // A node of the wrong type stores null and returns false, the same answer as for an unknown
    // name.
    if (memberName == gridName) return (grid = dynamic_cast<MonsterSelectorScrollView*>(node)) != nullptr;
    if (memberName == miniInfoName) return (miniInfo = dynamic_cast<MonsterMiniInfoLayer*>(node)) != nullptr;
    if (memberName == sortPopupName) return (sortPopup = dynamic_cast<MonsterSortSelectLayer*>(node)) != nullptr;
    if (memberName == "sortLabel") return (sortLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

void MonsterListControls::preparePopups(MonsterSortSelectorDelegate* screen) {
    if (miniInfo != nullptr) miniInfo->setVisible(false);
    if (sortPopup != nullptr) {
        sortPopup->setVisible(false);
        sortPopup->setDelegate(screen);
    }
}

void MonsterListControls::fillGrid(MonsterSelectorScrollView::SelectorMode mode, float topMargin, float bottomMargin,
                                   const std::vector<kiv::Kiv*>& units, int saveType,
                                   MonsterSelectorDelegate* screen) {
    if (grid == nullptr) return;
    grid->setMode(mode);
    grid->setInternalMargin(topMargin, bottomMargin);
    grid->setDelegate(screen);
    if (miniInfo != nullptr) {
        grid->setMiniInfoLayer(miniInfo);
        miniInfo->setDelegate(grid);
        miniInfo->setLocalZOrder(QVLayer::kTopmostZOrder);
    }
    // The units go in last, once the mode, margins and delegates are set.
    grid->setKivs(units, kiv::SaveDataManager::getInstance()->getSortOrder(saveType));
}

bool MonsterListControls::isMiniInfoOpen() const { return miniInfo != nullptr && miniInfo->isVisible(); }

void MonsterListControls::openSortPopup() {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The sound has already played, so a press that opens nothing is still heard.
    if (isMiniInfoOpen() || sortPopup == nullptr || grid == nullptr) return;
    sortPopup->open(grid->getOrder());
}

void MonsterListControls::applyOrder(MonsterSortableCell::Order order) {
    if (grid != nullptr) grid->setOrder(order);
    showOrderName();
}

void MonsterListControls::showOrderName() {
    // The name comes from the grid's own order, so the grid must be sorted first; without a grid
    // the label keeps its text.
    if (sortLabel != nullptr && grid != nullptr) sortLabel->setString(MonsterSortableCell::orderName(grid->getOrder()));
}
