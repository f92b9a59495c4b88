#pragma once

#include <functional>
#include <string>

#include "Classes/Shop/ShopLayer.h"

namespace engine {
class Label;
}

// The shop's menu (layout "ShopCCB/ShopMenuLayer", "ショップ"), under the bottom menu's others entry:
// the stamina refill, the unit box expansion and the three legal pages, each reached after the
// screen's outro. Back returns to the others menu. Main thread only.
class ShopMenuLayer : public ShopLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Shop/ShopMenuLayer";
    static constexpr const char* kPageTitle = "ショップ";
    static constexpr float kLabelShadowOffset = 2.8f;
    static constexpr unsigned char kLabelShadowAlpha = 81;

    static ShopMenuLayer* create();

    ShopMenuLayer();

    std::string getPageTitle() override;

    void onStaminaRecoverPushed(engine::Ref* sender, engine::Control::EventType event);
    void onExpandMonsterBoxPushed(engine::Ref* sender, engine::Control::EventType event);
    void onServicePushed(engine::Ref* sender, engine::Control::EventType event);
    void onTokuteiPushed(engine::Ref* sender, engine::Control::EventType event);
    void onShikinPushed(engine::Ref* sender, engine::Control::EventType event);

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    const char* backLayout() const override;

private:
    void leaveForScreen(const char* layoutName);
    // The web-view page of the address, whose back returns here.
    void leaveForPage(const std::string& url, const std::string& title);

    engine::Label* staminaRecoverLabel_ = nullptr;  // members from the layout
    engine::Label* expandLabel_ = nullptr;
};
