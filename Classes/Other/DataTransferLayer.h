#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class InquiryTokenReissue;
}  // namespace HomeApi

class MainMenuLayer;

// The account-transfer page (layout "OthersCCB/DataTransferLayer"): the player's user id and
// transfer token, and a new token on request (at most once a day, as the server decides). The
// token lives in the protected credential store and is never written to the log. Main thread only.
class DataTransferLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/DataTransferLayer";

    static DataTransferLayer* create();
    DataTransferLayer();
    ~DataTransferLayer() override;

    std::string getPageTitle() override;

    void onRequestTokenPushed(engine::Ref* sender, engine::Control::EventType event);
    void sendTokenRequest();
    void releaseTokenReissueAccessor();
    void onBackPushed();
    void transitionToOtherMenuLayer();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    HomeApi::InquiryTokenReissue* reissue_ = nullptr;  // owned

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* userIdLabel_ = nullptr;
    engine::Label* transferTokenLabel_ = nullptr;
    engine::Label* requestTokenLabel_ = nullptr;
    engine::ControlButton* requestTokenButton_ = nullptr;
};
