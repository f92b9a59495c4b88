#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class ControlButton;
class EditBox;
class Sprite;
}  // namespace engine

class MainMenuLayer;

// One vorl phrase in a text box (layout "OthersCCB/EditVorlInputLayer"): what is typed is cleaned
// and cut to 13 characters when the keyboard closes, and the update stores a phrase that passes
// the word filter ("OkIn") or shows why not ("NgIn"). Main thread only.
class EditVorlInputLayer : public QVLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/EditVorlInputLayer";
    static constexpr int kMaxPhraseLength = 13;
    static constexpr float kEditBoxFontSize = 24;

    static EditVorlInputLayer* create();
    EditVorlInputLayer();

    std::string getPageTitle() override;
    // A phrase index 0 to 5; any other leaves the screen as it is.
    void setIndex(int index);
    int getIndex() const { return index_; }
    engine::EditBox* getEditBox() const { return editBox_; }

    void editBoxReturn(engine::EditBox* box) override;
    void onUpdatePushed(engine::Ref* sender, engine::Control::EventType event);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void back();
    void transitionToVorlMenu();
    void runCCBAnimtion(const std::string& timelineName);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void createEditBox();
    void hideNotices();
    void swallowTouchesUnderBackdrop();

    int index_ = 0;
    engine::EditBox* editBox_ = nullptr;  // owned by the node tree

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* okPop_ = nullptr;
    engine::Node* ngPop_ = nullptr;
    engine::Node* popupBack_ = nullptr;
    engine::Node* editBoxSprite_ = nullptr;
    engine::ControlButton* updateButton_ = nullptr;
};
