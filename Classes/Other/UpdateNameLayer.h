#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
}  // namespace engine

namespace HomeApi {
class UpdateName;
}  // namespace HomeApi

class MainMenuLayer;

// The name change (layout "OthersCCB/UpdateNameLayer"): one text box holding the player's name,
// cleaned and cut to 8 characters when the keyboard closes; OK sends a new name that passes the
// word filter, and a change the server takes is announced to the guild chat. Main thread only.
class UpdateNameLayer : public QVLayer, public engine::EditBoxDelegate, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/UpdateNameLayer";
    static constexpr int kMaxNameLength = 8;
    static constexpr float kEditBoxWidth = 360;
    static constexpr float kEditBoxHeight = 64;
    static constexpr float kEditBoxFontSize = 28;

    static UpdateNameLayer* create();
    UpdateNameLayer();
    ~UpdateNameLayer() override;

    std::string getPageTitle() override;
    engine::EditBox* getEditBox() const { return editBox_; }

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void editBoxReturn(engine::EditBox* box) override;
    void back();
    void transitionToMenu();
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void createEditBox();
    void sendName(const std::string& name);

    HomeApi::UpdateName* request_ = nullptr;  // owned
    engine::EditBox* editBox_ = nullptr;      // owned by the node tree

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* editBack_ = nullptr;
};
