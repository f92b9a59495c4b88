#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class EventListener;
class Label;
class Sprite;
}  // namespace engine

class BadgeNode;
class GachaMenuInfoLayerDelegate;
class GachaTopBannerPagingNode;
class OutroDoer;

// The gacha menu's scrolling panel (layout "GachaCCB/GachaMenuInfoLayer"): the rare stones, the
// promotion banners and the doors to the draws, the recommended units, the rates and the legal
// notice. A button push counts only while the finger has moved less than 20 points vertically.
// Main thread only.
class GachaMenuInfoLayer : public QVLayer, public PagingLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaMenuInfoLayer";
    static constexpr float kTapTolerance = 20;
    static constexpr int kPointsPerFriendDraw = 200;
    static constexpr int kMoveTrackingPriority = -1;

    static GachaMenuInfoLayer* create();
    static GachaMenuInfoLayer* create(GachaMenuInfoLayerDelegate* delegate);

    GachaMenuInfoLayer();
    ~GachaMenuInfoLayer() override;

    virtual OutroDoer* getOutroDoer() const { return outroDoer_; }
    virtual void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    virtual void onFriendGachaPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onRareGachaPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onRareRenzokuGachaPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onScrollTo(int pageIndex) override;

    void onEnter() override;
    // Shows the promotion banners; nothing without the array.
    void setGachaDetails(engine::Dictionary* details, engine::Array* promotions);

    void showFriendGachaLayer();
    void showRareGachaLayer();
    void showRenzokuGachaLayer();
    void transitionToTokutei();
    void transitionToProviededPercentage();
    void transitionToRecommendation();
    static std::string getRateURL();
    static std::string getCommercialTransactionsURL();

    GachaTopBannerPagingNode* getBannerPaging() const { return bannerPaging_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    // A push through the tolerance, the yes sound, then the step through the outro doer.
    void transition(engine::Control::EventType event, engine::SEL_CallFunc method);
    void addMoveTracking();
    // The pickup pages of the banner's units, pushed above the menu.
    void showPickupUnitInfo(const std::vector<int>& kivIds);

    kiv::LayoutMemberBinder members_;
    BadgeNode* friendGachaBadge_ = nullptr;  // members from the layout
    engine::Node* friendBanner_ = nullptr;
    engine::Node* rareBanner_ = nullptr;
    engine::ControlButton* friendGachaButton_ = nullptr;
    engine::ControlButton* rareGachaButton_ = nullptr;
    engine::ControlButton* providedPercentageButton_ = nullptr;
    engine::ControlButton* recommendationButton_ = nullptr;
    engine::Label* rareStonesLabel_ = nullptr;
    engine::Sprite* friendGachaBackground_ = nullptr;
    engine::Sprite* rareGachaBackground_ = nullptr;
    engine::Node* noticeNode_ = nullptr;
    GachaTopBannerPagingNode* bannerPaging_ = nullptr;
    OutroDoer* outroDoer_ = nullptr;                     // not owned
    GachaMenuInfoLayerDelegate* delegate_ = nullptr;     // not owned
    float moveDistance_ = 0;
    engine::EventListener* moveTracker_ = nullptr;  // held by the dispatcher
};
