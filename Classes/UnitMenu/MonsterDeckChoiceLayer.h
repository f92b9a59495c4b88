#pragma once

#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

namespace engine {
class Label;
}

class MainMenuLayer;
class MainStatusBar;

// What the deck edit and deck replace screens share: the units grid with its sort and mini info
// popups, the cost labels, and the bottom menu and status bar switched off while a deck is being
// changed. Both change the current deck in the cached player and go back to the deck screen,
// which saves. Main thread only.
class MonsterDeckChoiceLayer : public QVLayer, public MonsterSelectorDelegate, public MonsterSortSelectorDelegate {
public:
    std::string getPageTitle() override;
    void onChangeSortCriterion(engine::Ref* sender, engine::Control::EventType event);
    void onSortSelected(MonsterSortableCell::Order order) override;
    virtual void onBackButtonPushed() = 0;
    void transitionToMonsterDeck();
    int getDeckCapacity() const;

    MonsterSelectorScrollView* getScrollView() const { return list_.grid; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

protected:
    MonsterDeckChoiceLayer();

    // The screen's source name for its assertion lines.
    virtual const char* source() const = 0;
    // Loading, shared: the menu and the status bar off, the popups hidden, the header's back
    // button to onBackButtonPushed, every member checked.
    void setUpSharedParts(const char* function, int line);
    // "%d" of the capacity less the cost, and "%d/%d" of the cost and the capacity.
    void showCost(int cost, int capacity);
    // Every unit that costs more than what is left is marked cost over and disabled.
    void markCostOvers(int remaining);

    kiv::LayoutMemberBinder members_;
    MonsterListControls list_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MainStatusBar* statusBar_ = nullptr;
    engine::Node* monsterUpperBar_ = nullptr;
    engine::Label* leftCostLabel_ = nullptr;
    engine::Label* totalCostLabel_ = nullptr;
    engine::Label* noticeLabel_ = nullptr;
    engine::Node* popupBase_ = nullptr;
};
