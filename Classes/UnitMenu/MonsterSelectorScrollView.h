#pragma once

#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Classes/UnitMenu/MonsterMiniInfoLayerDelegate.h"
#include "Classes/UnitMenu/MonsterSortableCell.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/ScrollView.h"

namespace kiv {
class Kiv;
}

class MonsterMiniInfoLayer;
class MonsterSelectorCell;
class MonsterSelectorDelegate;
class ScrollSlider;

// The grid of unit cells of every unit screen: five columns sorted by a sort order, with cells
// from the shared pool. Units are named by box position; a cell's tag is its position + 1 (the
// remove cell's is 0). It marks deck members, units that do not fit the cost and new units,
// shows material hints, and turns taps into choices by its mode: one unit through the mini info
// popup, numbered picks, the six deck roles, or the remove cell. A long press opens the unit
// detail screen. Main thread only.
class MonsterSelectorScrollView : public engine::ScrollView,
                                  public engine::NodeLoadedListener,
                                  public MonsterMiniInfoLayerDelegate {
public:
    enum SelectorMode { kSingle = 0, kMultiple = 1, kRemoveButton = 2, kRole = 3, kBrowse = 4 };

    static constexpr int kNoIndex = -999;
    static constexpr int kRoleCount = 6;
    static constexpr int kColumns = 5;
    static constexpr int kDefaultMaxSelect = 5;
    static constexpr float kTapSeconds = 0.185f;
    static constexpr float kLongPressSeconds = 0.2f;
    // A move longer than this ends a long press; this much vertical movement ends a tap.
    static constexpr float kLongPressSlop = 5;
    static constexpr float kTapSlop = 40;

    static MonsterSelectorScrollView* create();

    void setMode(SelectorMode mode) { mode_ = mode; }
    SelectorMode getMode() const { return mode_; }
    void setInternalMargin(float top, float bottom);
    // Not retained: the host outlives its grid.
    void setDelegate(MonsterSelectorDelegate* delegate) { delegate_ = delegate; }
    MonsterSelectorDelegate* getDelegate() const { return delegate_; }
    // The popup of the single and remove-button modes; not retained.
    void setMiniInfoLayer(MonsterMiniInfoLayer* popup) { miniInfoLayer_ = popup; }
    MonsterMiniInfoLayer* getMiniInfoLayer() const { return miniInfoLayer_; }
    void setMaxSelectCount(int count) { maxSelectCount_ = count; }
    int getMaxSelectCount() const { return maxSelectCount_; }

    // Fills the grid with a cell per unit (null entries show empty places) and sorts it.
    void setKivs(const std::vector<kiv::Kiv*>& kivs, int order);
    void setOrder(int order);
    int getOrder() const { return order_; }

    void updateIsInDecks(bool withDisables);
    void updateIsInDecksByCurrentDeck(bool withDisables);
    void updateIsInDecks(const std::unordered_set<int>& boxIndexes, bool withDisables);
    void updateDisables(const std::unordered_set<int>& boxIndexes);
    void updateCostOvers(const std::vector<int>& boxIndexes);
    void updateSkillUp(const kiv::Kiv* base);
    void updateActionLvExp(const kiv::Kiv* base);

    // Picks the unit's cell when it is enabled, without sound or report.
    void setSelectKiv(int boxIndex);
    void clearSelected();
    void clearRoledKivIndexes();
    std::vector<int> getSelectedKivIndexes() const { return selectedKivIndexes_; }
    std::vector<kiv::Kiv*> getSelectedKivs() const;
    std::vector<int> getRoledKivIndexes() const { return roledKivIndexes_; }
    int getRoledKivNum() const;

    void adjustSliderFrameTopAndBottomInsets(int top, int bottom);
    engine::Size getCellSize() const;
    // Display order; the remove cell first when there is one.
    const std::vector<MonsterSortableCell*>& getCells() const { return cells_; }
    // The unit cell of a box position, or null.
    MonsterSelectorCell* cellAt(int boxIndex) const;

    void onBackPushed(MonsterMiniInfoLayer* popup) override;
    void onDetailPushed(MonsterMiniInfoLayer* popup) override;
    void onOkPushed(MonsterMiniInfoLayer* popup) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void tapTimeLimit(float elapsed);
    void longTouch(float elapsed);
    MonsterSortableCell* touchedCell(engine::Touch* touch) const;
    void onCellTouched(MonsterSortableCell* cell);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void onCellTouchedInSingleMode(MonsterSortableCell* cell);
    void onCellTouchedInMultipleMode(MonsterSelectorCell* cell);
    void onCellTouchedInMultipleMode2(MonsterSelectorCell* cell);
    void onCellTouchedInRemoveButtonMode(MonsterSortableCell* cell);
    // Puts the pooled cells (null for none) into this grid, moving those that another node
    // holds, and calls `placed` with the position of each as soon as it is in.
    void adoptCells(const std::vector<MonsterSelectorCell*>& pooled, const std::function<void(std::size_t)>& placed);
    // Takes every cell but the kept ones out of the grid.
    void removeCellsExcept(const std::vector<MonsterSelectorCell*>& kept);
    // Gives a cell in place its marks, role, tag and sort value for the unit at that box
    // position, and ranks it for sorting.
    void bindCell(int index, MonsterSelectorCell* cell, bool pooled, const std::vector<kiv::Kiv*>& deck);
    void useOrder(int order);
    // Adds the cell with its rank under the current order to the cells to sort.
    void rankForSorting(MonsterSortableCell* cell);
    // The ranked cells in order become the grid's cells.
    void sortRankedCells();
    // Places the cells in order; with `withSortData`, each shows the current order's value.
    void layOutCells(bool withSortData);
    void clearTouchState();
    // Back to the grid from the mini info popup.
    void closeMiniInfo(MonsterMiniInfoLayer* popup, const char* sound);
    bool isInCurrentDeck(const kiv::Kiv* unit) const;
    template <class Visit>
    void forEachUnitCell(Visit visit) const;

    MonsterSelectorDelegate* delegate_ = nullptr;
    MonsterMiniInfoLayer* miniInfoLayer_ = nullptr;
    ScrollSlider* slider_ = nullptr;  // a child
    std::vector<kiv::Kiv*> kivs_;
    // By box position; null for a unit that has no cell.
    std::vector<MonsterSelectorCell*> cellsByIndex_;
    std::vector<MonsterSortableCell*> cells_;  // children of the container
    std::vector<std::pair<MonsterSortableCell::Rank, MonsterSortableCell*>> sortBuffer_;  // of setOrder
    std::vector<kiv::Kiv*> currentDeck_;
    std::vector<int> roledKivIndexes_;
    std::vector<int> selectedKivIndexes_;
    SelectorMode mode_ = kSingle;
    int order_ = MonsterSortableCell::kOrderAcquisition;
    int maxSelectCount_ = kDefaultMaxSelect;
    float topMargin_ = 0;
    float bottomMargin_ = 0;
    MonsterSortableCell* touchedCell_ = nullptr;
    bool tapPending_ = false;
    bool longPressPending_ = false;
    float movedY_ = 0;
};
