#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Sprite;
}

// The pager of the player's six decks that the stage entry and the party screens embed (layout
// "DungeonCCB/DungeonDeckPagingLayer"): one DeckLayerNode page per deck, opened on the current
// deck, with flashing arrows that show where another deck lies and buttons that turn one page.
// Main thread only.
class DungeonDeckPagingLayer : public PagingLayer,
                               public engine::MemberAssigner,
                               public engine::SelectorResolver,
                               public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/DungeonDeckPagingLayer";
    // The arrows' opacity runs through a cosine of this angular speed (radians a second).
    static constexpr double kArrowFlashSpeed = 6.28;

    static DungeonDeckPagingLayer* create();

    DungeonDeckPagingLayer();

    // The six decks as pages, the delegate told of page changes, the current deck shown.
    void setupDeckLayer(PagingLayerDelegate* delegate);
    // The left arrow shows unless the page is the first, the right one unless it is the last.
    void updateAllowVisible(int pageIndex);
    // Touches and both arrows together.
    void setEnabled(bool enabled);
    engine::Sprite* getLeftArrow() const { return arrowSpriteL_; }
    engine::Sprite* getRightArrow() const { return arrowSpriteR_; }

    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);

    // The shown page hears of the move first, so that it can drop a pending long press.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Sprite* arrowSpriteL_ = nullptr;  // members from the layout
    engine::Sprite* arrowSpriteR_ = nullptr;
    engine::Node* arrowNode_ = nullptr;
    double flashSeconds_ = 0;
};
