#pragma once

#include <functional>
#include <string>

#include "Classes/Shop/ShopLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class StaminaRecover;
}

// The stamina refill (layout "ShopCCB/ShopStaminaRecoverLayer", "スタミナ回復"): with more than 2
// stones and stamina below the maximum it offers the refill (/stamina/recover, sent behind the
// activity indicator with input, the header and the bottom menu off); the answer's text, or the
// connection-error popup, follows, and every way out leads back to the shop's menu. Main thread
// only.
class ShopStaminaRecoverLayer : public ShopLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Shop/ShopStaminaRecoverLayer";
    static constexpr const char* kPageTitle = "スタミナ回復";
    // More stones than this are needed for a refill to be offered.
    static constexpr int kFewestStonesRefused = 2;

    static ShopStaminaRecoverLayer* create();

    ShopStaminaRecoverLayer();
    ~ShopStaminaRecoverLayer() override;
    ShopStaminaRecoverLayer(const ShopStaminaRecoverLayer&) = delete;
    ShopStaminaRecoverLayer& operator=(const ShopStaminaRecoverLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;
    HomeApi::StaminaRecover* getRequest() const { return request_; }

    void onRecoverPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOKPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    const char* backLayout() const override;

private:
    void showOffer();
    void setMenuAndHeaderEnabled(bool enabled);

    engine::Label* emptyStoneLabel_ = nullptr;  // members from the layout
    engine::Label* resultLabel_ = nullptr;
    engine::ControlButton* recoverButton_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;

    HomeApi::StaminaRecover* request_ = nullptr;  // owned
};
