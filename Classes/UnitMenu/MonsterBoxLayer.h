#pragma once

#include <string>

#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/BoxCountLabels.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

class MainMenuLayer;

// The box list: every unit held, with empty places up to the box capacity, in the grid's browse
// mode. A tap on a unit (or a long press) opens its detail screen; the count of units held
// pulses red while the box holds more than its capacity. Main thread only.
class MonsterBoxLayer : public QVLayer, public MonsterSelectorDelegate, public MonsterSortSelectorDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterBoxLayer";

    static MonsterBoxLayer* create();

    std::string getPageTitle() override;
    void onCellTouched(kiv::Kiv* unit, int boxIndex) override;
    // Browse mode never chooses.
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    int getPopupButtonType() const override;
    void onSortButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSortSelected(MonsterSortableCell::Order order) override;
    int getSortSaveType() override;
    void onBackButtonPushed();
    void transitionToMonsterMenu();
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
