#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class FriendGacha;
}

class MainMenuLayer;

// The friend-point draw (layout "GachaCCB/GachaFriendGachaLayer"): 200 points a draw, one at a
// time or up to ten in a row; the drawn units go to the draw animation, which comes back here. A
// failed draw, a refusal or an answer without units shows the connection-error popup, whose
// button reloads the screen. Main thread only.
class GachaFriendGachaLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaFriendGachaLayer";
    static constexpr int kPointsPerDraw = 200;
    static constexpr int kMostDrawsInARow = 10;

    static GachaFriendGachaLayer* create();

    GachaFriendGachaLayer();
    ~GachaFriendGachaLayer() override;

    std::string getPageTitle() override;
    void doGacha();

    void onPlayOncePushed(engine::Ref* sender, engine::Control::EventType event);
    void onPlayRenzokuPushed(engine::Ref* sender, engine::Control::EventType event);
    void onExpand(engine::Ref* sender, engine::Control::EventType event);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    int getQuantity() const { return quantity_; }

private:
    void showCounts();
    void leaveFor(const std::string& layoutName);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* oncePlayPointLabel_ = nullptr;
    engine::Label* currentPointLabel_ = nullptr;
    engine::Label* notifyLackLabel_ = nullptr;
    engine::Label* chanceEntityLabel_ = nullptr;
    engine::Label* renzokuPlayPointLabel_ = nullptr;
    engine::Label* renzokuPlayCountLabel_ = nullptr;
    engine::Label* renzokuCountLabel_ = nullptr;
    engine::ControlButton* centerOncePlayButton_ = nullptr;
    engine::ControlButton* centerExpandButton_ = nullptr;
    engine::ControlButton* closeButton_ = nullptr;
    engine::Node* renzokuContentNode_ = nullptr;
    int quantity_ = 0;
    HomeApi::FriendGacha* request_ = nullptr;  // owned
};
