#pragma once

#include <string>

#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/BoxCountLabels.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

class MainMenuLayer;

// Picks the unit to evolve: the box in the grid's single mode, every unit without an evolved
// form disabled; the unit chosen through the mini info becomes the evolution's target and the
// evolution screen opens. The count of units held pulses red while the box is over its capacity.
// Main thread only.
class MonsterEvolutionSelectLayer : public QVLayer, public MonsterSelectorDelegate, public MonsterSortSelectorDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterEvolutionSelectLayer";

    static MonsterEvolutionSelectLayer* create();

    std::string getPageTitle() override;
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onSortButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSortSelected(MonsterSortableCell::Order order) override;
    int getSortSaveType() override;
    void onBackButtonPushed();
    void transitionToMonsterMenu();
    void transitionToMonsterEvolution();
    void update(float dt) override;

    MonsterSelectorScrollView* getScrollView() const { return list_.grid; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MonsterListControls list_;
    BoxCountLabels counter_;
};
