#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
class Layer;
}  // namespace engine

// The tutorial's name entry (layout "tutorial/TutorialInputNameLayer"): a new player types a
// name, cleaned and cut to eight characters when editing ends, confirms it ("switchToConfirm",
// back with "switchToInput") and goes on to the starter choice, which registers the player under
// that name. A name the word filter refuses goes no further. A link leads to the account
// take-over instead. Main thread only.
class TutorialInputNameLayer : public QVLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Tutorial/TutorialInputNameLayer";
    static constexpr int kNameLength = 8;
    static constexpr const char* kForbiddenNameMessage = "名前にNGワードが含まれています。他の名前を入力してください。";
    static constexpr const char* kSwitchToConfirm = "switchToConfirm";
    static constexpr const char* kSwitchToInput = "switchToInput";

    static TutorialInputNameLayer* create();

    TutorialInputNameLayer();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    // Shows the input, hides the confirmation and puts the name box in its holder.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void editBoxEditingDidEnd(engine::EditBox* box) override;

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    // Moves to the take-over screen.
    void onDataTransferPushed(engine::Ref* sender);
    // The starter choice in a new scene; the typed name is kept for the registration.
    void transitionMonsterSelectSceen();

    engine::EditBox* getEditBox() const { return editBox_; }

private:
    void runTimeline(const std::string& name);

    kiv::LayoutMemberBinder members_;
    engine::Node* userNameInputNode_ = nullptr;  // members from the layout
    engine::Layer* inputLayer_ = nullptr;
    engine::Node* confirmNode_ = nullptr;
    engine::Label* confirmNameLabel_ = nullptr;
    engine::EditBox* editBox_ = nullptr;  // a child of userNameInputNode
};
