#pragma once

#include <string>

#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MainMenuLayer;

// The choice of all five materials at once: the box in the grid's multiple mode with the current
// materials picked in slot order, the count of picks ("3/5") and the price they would cost. OK
// writes the picks into the slots in pick order; back leaves the slots as they were.
// Main thread only.
class MonsterPowerUpMultiMaterialLayer : public QVLayer,
                                         public MonsterSelectorDelegate,
                                         public MonsterSortSelectorDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer";

    static MonsterPowerUpMultiMaterialLayer* create();

    std::string getPageTitle() override;
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onChangeSelected() override;
    void onSortSelected(MonsterSortableCell::Order order) override;
    int getSortSaveType() override;

    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onClearButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onChangeSortPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void transitionToMonsterPowerUp();

    MonsterSelectorScrollView* getScrollView() const { return list_.grid; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The count of picks and their price.
    void showPicks(std::size_t picks, int price);

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MonsterListControls list_;
    engine::Label* boxCapacityLabel_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::Label* powerupNumberLabel_ = nullptr;
};
