#pragma once

#include <functional>
#include <string>

#include "Classes/Shop/ShopLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class ExpandBox;
}

// The unit box expansion (layout "ShopCCB/ShopExpandMonsterBoxLayer", "ユニット枠の拡張"): shows the
// box's capacity and the units held and, below 240 places with at least 5 stones, offers five more
// places for 5 stones (/box/expand, sent behind the activity indicator with input off). The answer
// shows the new capacity, the server's refusal (already at the largest, not enough stones) or the
// connection-error popup; every way out leads back to the shop's menu. Main thread only.
class ShopExpandMonsterBoxLayer : public ShopLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Shop/ShopExpandMonsterBoxLayer";
    static constexpr const char* kPageTitle = "ユニット枠の拡張";
    static constexpr int kPrice = 5;
    static constexpr int kMaximumCapacity = 240;

    static ShopExpandMonsterBoxLayer* create();

    ShopExpandMonsterBoxLayer();
    ~ShopExpandMonsterBoxLayer() override;
    ShopExpandMonsterBoxLayer(const ShopExpandMonsterBoxLayer&) = delete;
    ShopExpandMonsterBoxLayer& operator=(const ShopExpandMonsterBoxLayer&) = delete;

    std::string getPageTitle() override;
    // Null until the expansion is sent.
    HomeApi::ExpandBox* getRequest() const { return request_; }

    void onExpandPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    const char* backLayout() const override;

private:
    void showCounts();
    void showOffer();
    void showRefusal(const char* text);
    void leaveForMenu(const char* timeline);

    engine::Node* mainLayer_ = nullptr;  // members from the layout
    engine::Node* notifLayer_ = nullptr;
    engine::Label* maximumExpansivityLabel_ = nullptr;
    engine::Label* unitCountLabel_ = nullptr;
    engine::Label* currentMaxLabel_ = nullptr;
    engine::Label* currentUnitLabel_ = nullptr;
    engine::Label* noticeLabel_ = nullptr;
    engine::Label* confirmLabel_ = nullptr;
    engine::Label* newBoxNum_ = nullptr;
    engine::ControlButton* actionButton_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;

    HomeApi::ExpandBox* request_ = nullptr;  // owned
};
