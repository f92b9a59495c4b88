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
class RareGacha;
}

class MainMenuLayer;

// The rare-stone single draw (layout "GachaCCB/GachaRareGachaLayer"): the price, the balance and
// how many draws it allows; the play button sends the draw, posts a high-rarity unit to the guild
// chat and hands the unit to the draw animation, which comes back here. A refused or failed draw
// shows the connection-error popup, whose button reloads the screen. Main thread only.
class GachaRareGachaLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaRareGachaLayer";
    static constexpr int kStonesPerDraw = 25;

    static GachaRareGachaLayer* create();

    GachaRareGachaLayer();
    ~GachaRareGachaLayer() override;

    std::string getPageTitle() override;
    virtual int getRequiredVcQuantity() const { return kStonesPerDraw; }
    virtual void doGacha();
    virtual void updateLabel();

    void onPlayPushed(engine::Ref* sender, engine::Control::EventType event);
    void onExpandPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    HomeApi::RareGacha* getRequest() const { return request_; }

protected:
    // The screen's own layout, which the animation and the popup's reload come back to.
    virtual const char* ownLayout() const;
    // The drawn units' ids to post to the guild chat after a draw.
    virtual std::vector<int> idsToPost() const;
    void showDrawn(int kind);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* oncePlayJewelLabel_ = nullptr;
    engine::Label* currentJewelLabel_ = nullptr;
    engine::Label* chanceEntityLabel_ = nullptr;
    engine::ControlButton* playButton_ = nullptr;
    engine::ControlButton* expandButton_ = nullptr;
    HomeApi::RareGacha* request_ = nullptr;  // owned
};
