/*
 * Declares the phrase list page, whose labels and buttons are parallel arrays: the same index
 * means the same phrase in both and in the save data. The layout fills the pointers, and the node
 * tree owns what they point to.
 */
#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MainMenuLayer;

// The player's six vorl phrases (layout "OthersCCB/EditVorlMenuLayer"), each with its edit button,
// which opens the phrase in EditVorlInputLayer. Main thread only.
class EditVorlMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/EditVorlMenuLayer";
    // Taken from the save data, so the arrays and loops follow the number of stored phrases.
    static constexpr int kPhraseCount = kiv::SaveDataManager::kVorlCount;

    static EditVorlMenuLayer* create();
    EditVorlMenuLayer();

    std::string getPageTitle() override;
    int getSelectedIndex() const { return selectedIndex_; }

    void onEditPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToInputVorl();
    void transitionToOthersMenu();
    void onBackPushed();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Carries the choice from onEditPushed across the outro to transitionToInputVorl; 0 until a
    // button is pushed.
    int selectedIndex_ = 0;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    // An entry stays null when the layout has no node of that name.
    std::array<engine::Label*, kPhraseCount> labels_{};
    std::array<engine::ControlButton*, kPhraseCount> buttons_{};
};
