#pragma once

#include <string>
#include <vector>

#include "Classes/UnitMenu/MonsterSelectorScrollView.h"
#include "Classes/UnitMenu/MonsterSortableCell.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MonsterMiniInfoLayer;
class MonsterSelectorDelegate;
class MonsterSortSelectLayer;
class MonsterSortSelectorDelegate;

// What every unit-list screen binds from its layout and does alike: the grid, its mini info
// popup, the sort popup and the label naming the order. The screen owns the struct; the nodes
// belong to the screen's tree. Main thread only.
struct MonsterListControls {
    // The grid's inner margins and its slider's insets on the screens of the box's size.
    static constexpr float kTopMargin = 62;
    static constexpr float kBottomMargin = 60;
    static constexpr int kSliderTopInset = 78;
    static constexpr int kSliderBottomInset = 44;

    MonsterSelectorScrollView* grid = nullptr;
    MonsterMiniInfoLayer* miniInfo = nullptr;
    MonsterSortSelectLayer* sortPopup = nullptr;
    engine::Label* sortLabel = nullptr;

    // Takes the member when it is one of the four under the screen's names for them.
    bool assign(const std::string& memberName, engine::Node* node, const char* gridName, const char* miniInfoName,
                const char* sortPopupName);
    // Both popups hidden; the sort popup reports to the screen.
    void preparePopups(MonsterSortSelectorDelegate* screen);
    // The grid in the mode with its margins, reporting to the screen, the mini info on top of the
    // screen reporting to the grid, filled with the units in the order saved for the screen.
    void fillGrid(MonsterSelectorScrollView::SelectorMode mode, float topMargin, float bottomMargin,
                  const std::vector<kiv::Kiv*>& units, int saveType, MonsterSelectorDelegate* screen);
    // The sort button: the yes sound, then the sort popup with the grid's order, unless the mini
    // info is open.
    void openSortPopup();
    // A chosen order: the grid sorted by it and its name shown.
    void applyOrder(MonsterSortableCell::Order order);
    void showOrderName();
    bool isMiniInfoOpen() const;
};
