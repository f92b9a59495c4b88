#pragma once

#include <array>
#include <string>

#include "Classes/UnitMenu/MonsterDeckChoiceLayer.h"
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayerDelegate.h"
#include "Classes/UnitMenu/MonsterEditErrorPopupLayerDelegate.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class PopupLayer;

// Rebuilds the current deck: the player gives the six roles (leader first) to units of the box
// in tap order, within the deck's cost capacity, and fixes the deck. Leaving asks first: fix or
// edit again with six roles, leave unsaved or edit again with fewer. Main thread only.
class MonsterDeckEditLayer : public MonsterDeckChoiceLayer,
                             public MonsterEditErrorPopupLayerDelegate,
                             public MonsterEditDecisionPopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterDeckEditLayer";
    static constexpr int kRoleCount = 6;

    static MonsterDeckEditLayer* create();

    MonsterDeckEditLayer();
    ~MonsterDeckEditLayer() override;

    void commitParams();
    void updateLabel();
    void updateScrollView();
    void showConfirmationDialog();
    void onBackButtonPushed() override;
    void registerBackKeyListener() override;
    void onClearButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onFixDeckButtonPushed(engine::Ref* sender, engine::Control::EventType event) override;
    void onBackOKButtonPushed() override;
    // The popup closes itself.
    void onReEditButtonPushed() override {}
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    using MonsterSelectorDelegate::onChangeSelected;
    void onChangeSelected(kiv::Kiv* unit, int role, bool selected) override;
    int getSortSaveType() override;

    int getUsedCost() const { return usedCost_; }
    PopupLayer* getConfirmationPopup() const { return popup_; }

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    const char* source() const override { return kSource; }

private:
    void showFace(int role, const kiv::Kiv* unit);
    void enableButtons();

    engine::Node* multipleSelectFooter_ = nullptr;  // members from the layout
    engine::ControlButton* clearButton_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    std::array<engine::Sprite*, kRoleCount> faceSprites_{};
    int usedCost_ = 0;
    PopupLayer* popup_ = nullptr;  // retained while remembered
};
