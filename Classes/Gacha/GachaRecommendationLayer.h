/*
 * Declares a screen that is at once the delegate of its pager and the receiver of its request's
 * answers. The layout members and the pager are plain pointers into the node tree, while the
 * request is held by reference count from constructor to destructor.
 */
#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Dictionary;
class Sprite;
}  // namespace engine

namespace HomeApi {
class GachaRecommendation;
}

class MainMenuLayer;
class PagingLayer;

// The units the server recommends (layout "GachaCCB/GachaRecommendationLayer"), one card each in
// a pager turned by swipes and the arrows, with the way to the rare draw. Inert until the answer
// comes. Main thread only.
class GachaRecommendationLayer : public QVLayer, public PagingLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaRecommendationLayer";
    // Height of the pager within pagingNode; the arrows are raised by the same amount.
    static constexpr float kPagerY = 60;
    // Handed to the pager as the offset of its page dots.
    static constexpr float kPageDotsOffsetY = -300;
    // Lower end of the span in whose middle the rare draw button is placed; the dots' bottom is
    // the upper end.
    static constexpr float kRareButtonFloor = 140;

    static GachaRecommendationLayer* create();

    GachaRecommendationLayer();
    ~GachaRecommendationLayer() override;

    // Adds a new pager on each call without removing an earlier one, so it is meant to run once
    // per screen.
    void loadRecommendationPagingLayer(engine::Dictionary* body);
    void setTouchEnabled(bool enabled) override;
    void onBackPushed();
    void onRareGachaPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);
    std::string getPageTitle() override;
    // Null until an answer with status 1 and a body has been loaded.
    PagingLayer* getPager() const { return pager_; }

    void onScrollTo(int pageIndex) override;
    // A touch on a card does nothing here.
    void onTouchPagingLayer(int /*pageIndex*/, PagingContentLayer* /*page*/, int /*value*/) override {}

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

private:
    void moveToGachaMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* rareGachaButton_ = nullptr;
    engine::ControlButton* arrowButtonL_ = nullptr;
    engine::ControlButton* arrowButtonR_ = nullptr;
    engine::Sprite* arrowSpriteL_ = nullptr;
    engine::Sprite* arrowSpriteR_ = nullptr;
    engine::Node* pagingNode_ = nullptr;
    engine::Node* arrowNode_ = nullptr;

    PagingLayer* pager_ = nullptr;  // a child of pagingNode
    // Owned: created in the constructor, released in the destructor and never null between them.
    HomeApi::GachaRecommendation* request_;
};
