#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class ControlButton;
class EditBox;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace HomeApi {
class SerialCodeReceiveRewards;
}

// The present-code input panel of the present-code screen: a one-line text box whose OK, enabled
// once something is typed, sends the code as typed (/serial_code/receive_rewords) behind the
// activity indicator with input off. A refusal is told under the box and the player may try
// again; a success hands the reward rows to the rewards callback. Main thread only.
class CampaignSerialCodeInputPopup : public QVLayer, public engine::EditBoxDelegate {
public:
    using RewardsCallback = std::function<void(std::vector<OpenAllResultPopupLayer::RewardProperty>)>;

    static constexpr const char* kSource = "jni/../../Classes/Campaign/CampaignSerialCodeInputPopup";
    static constexpr float kTextBoxFontSize = 24;
    static constexpr const char* kTextBoxBackground = "dummy/empty.png";

    static CampaignSerialCodeInputPopup* create();

    CampaignSerialCodeInputPopup();
    ~CampaignSerialCodeInputPopup() override;
    CampaignSerialCodeInputPopup(const CampaignSerialCodeInputPopup&) = delete;
    CampaignSerialCodeInputPopup& operator=(const CampaignSerialCodeInputPopup&) = delete;

    bool init() override;

    void setRewardsCallback(RewardsCallback callback) { rewardsCallback_ = std::move(callback); }
    engine::EditBox* getEditBox() const { return editBox_; }
    HomeApi::SerialCodeReceiveRewards* getRequest() const { return request_; }

    // The button's state, with its background for that state shown in the button's sprite.
    void setOkButtonEnabled(bool enabled);
    // Input off until the timeline ends.
    void playCCBAnimation(const std::string& name);
    // The text for a refusal's or failure's code.
    static std::string errorText(int code);

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setErrorText(const std::string& text);

    kiv::LayoutMemberBinder members_;
    engine::Node* inputNode_ = nullptr;  // members from the layout
    engine::Scale9Sprite* textBackground_ = nullptr;
    engine::Label* errorLabel_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::Sprite* okButtonSprite_ = nullptr;

    engine::EditBox* editBox_ = nullptr;                    // owned by the node tree
    HomeApi::SerialCodeReceiveRewards* request_ = nullptr;  // owned
    RewardsCallback rewardsCallback_;
};
