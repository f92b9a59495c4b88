#pragma once

#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"

namespace engine {
class Label;
}

// The choice of the unit for one material slot: the box in the grid's remove-button mode with
// the deck members, the base, the other materials and (for a base at its maximum level) the
// units that would give it nothing disabled. The remove cell empties the slot. Both ways lead
// back to the power-up screen. Main thread only.
class MonsterPowerUpMaterialLayer : public MonsterPowerUpBaseLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterPowerUpMaterialLayer";

    static MonsterPowerUpMaterialLayer* create();

    std::string getPageTitle() override;
    int getSortSaveType() override;
    void onCellTouched(kiv::Kiv* unit, int boxIndex) override;
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onBackButtonPushed() override;
    void update(float dt) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* boxCapacityLabel_ = nullptr;  // members from the layout
};
