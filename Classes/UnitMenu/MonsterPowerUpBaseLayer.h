#pragma once

#include <string>

#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/BoxCountLabels.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

namespace engine {
class Sprite;
}

class MainMenuLayer;

// The choice of a power-up's base: the box in the grid's single mode, the units that can grow
// no further disabled, a note on what has reached its maximum when such a unit is tapped. The
// choice starts a new power-up with that base. Main thread only.
class MonsterPowerUpBaseLayer : public QVLayer, public MonsterSelectorDelegate, public MonsterSortSelectorDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterPowerUpBaseLayer";

    static MonsterPowerUpBaseLayer* create();

    std::string getPageTitle() override;
    void onCellTouched(kiv::Kiv* unit, int boxIndex) override;
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onSortButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSortSelected(MonsterSortableCell::Order order) override;
    int getSortSaveType() override;
    virtual void onBackButtonPushed();
    void update(float dt) override;

    void transitionToMonsterMenu();
    void transitionToMonsterPowerUp();

    MonsterSelectorScrollView* getScrollView() const { return list_.grid; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    static constexpr float kTopMargin = MonsterListControls::kTopMargin;
    static constexpr float kBottomMargin = MonsterListControls::kBottomMargin;
    static constexpr int kSliderTopInset = MonsterListControls::kSliderTopInset;
    static constexpr int kSliderBottomInset = MonsterListControls::kSliderBottomInset;

    // The bottom menu, the popups and the header with this screen's title and back button.
    void prepareFrame();
    void leaveAfterOutro(engine::SEL_CallFunc move) { outroWithCallback(this, move); }

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MonsterListControls list_;
    BoxCountLabels counter_;
    engine::Sprite* unitCountIndicator_ = nullptr;
    engine::Sprite* sortTypeIndicator_ = nullptr;
};
