#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
}  // namespace engine

namespace HomeApi {
class UserinfoDeposit;
}  // namespace HomeApi

class MainMenuLayer;

// The rare-stone balance (layout "OthersCCB/DepositLayer"), paid and free stones apart, asked of
// the server each time the page enters. Main thread only.
class DepositLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/DepositLayer";

    static DepositLayer* create();
    DepositLayer();
    ~DepositLayer() override;
    bool init() override;

    std::string getPageTitle() override;
    void onEnter() override;

    void onBackPushed();
    void transitionToOtherMenuLayer();
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    HomeApi::UserinfoDeposit* deposit_ = nullptr;  // owned

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout; the labels retained
    engine::Label* paidVcLabel_ = nullptr;
    engine::Label* nonpaidVcLabel_ = nullptr;
};
