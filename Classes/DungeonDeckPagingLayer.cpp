/*
 * Builds one page per deck and lets the player turn them by swipe or arrow button. Reading the
 * layout comes first: it binds the arrows, resolves the two buttons and starts the frame updates.
 * setupDeckLayer() then fills the pager and jumps to the player's current deck. Paging itself is
 * left to PagingLayer, whose pages_ and pageIndex_ are read here to find the shown page. The
 * arrows may be missing from a layout, so each use checks them for null.
 */
#include "Classes/DungeonDeckPagingLayer.h"

#include <cmath>
#include <cstdint>

#include "Classes/DataManager.h"
#include "Classes/DeckLayerNode.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Vec2 kPagerPosition(0, 25);

}  // namespace

DungeonDeckPagingLayer* DungeonDeckPagingLayer::create() { return engine::create<DungeonDeckPagingLayer>(); }

DungeonDeckPagingLayer::DungeonDeckPagingLayer() {
    members_.add("arrowSpriteL", arrowSpriteL_).add("arrowSpriteR", arrowSpriteR_).add("arrowNode", arrowNode_);
}

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonDeckPagingLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names meant for another target are refused, and so are those the binder does not accept.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> DungeonDeckPagingLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonDeckPagingLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Only two names resolve, and only for this layer; an empty function says there is no handler.
    if (target != this) return {};
    if (name == "onLPushed") return [this](engine::Ref* sender, engine::Control::EventType event) { onLPushed(sender, event); };
    if (name == "onRPushed") return [this](engine::Ref* sender, engine::Control::EventType event) { onRPushed(sender, event); };
    return {};
}

void DungeonDeckPagingLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Without this, update() would not run each frame and the arrows would not flash.
    scheduleUpdate();
}

// --- Pages ------------------------------------------------------------------------------------

void DungeonDeckPagingLayer::setupDeckLayer(PagingLayerDelegate* delegate) {
    Player* player = DataManager::sharedDataManager()->getPlayer();
    engine::Array* pages = engine::Array::create();
    for (int deck = 0; deck < Player::kDeckCount; ++deck) pages->add(DeckLayerNode::createForDeck(*player, deck));
    setDelegate(delegate);
    setPosition(kPagerPosition);
    setLayers(pages);
    setContentSize(engine::Director::getInstance()->getWinSize());
    // Page 0 stands for the whole pager here: its bounds become the touch area, whichever deck is
    // shown.
    if (auto* first = dynamic_cast<DeckLayerNode*>(pages->at(0))) setTouchArea(first->getBoundingRect());
    // The jump needs the pages, so it comes after setLayers().
    jumpTo(player->getCurrentDeckIndex());
    // Order 1 draws the arrows over siblings of order 0.
    if (arrowNode_ != nullptr) arrowNode_->setLocalZOrder(1);
}

void DungeonDeckPagingLayer::updateAllowVisible(int pageIndex) {
    if (arrowSpriteL_ != nullptr) arrowSpriteL_->setVisible(pageIndex > 0);
    // With six pages, index 0 shows only the right arrow and index 5 only the left, since 5 < 5
    // fails.
    if (arrowSpriteR_ != nullptr) arrowSpriteR_->setVisible(pageIndex < pageCount() - 1);
}

void DungeonDeckPagingLayer::setEnabled(bool enabled) {
    setTouchEnabled(enabled);
    for (engine::Sprite* arrow : {arrowSpriteL_, arrowSpriteR_}) {
        if (arrow != nullptr) arrow->setVisible(enabled);
    }
}

void DungeonDeckPagingLayer::onLPushed(engine::Ref*, engine::Control::EventType) { pageTo1Prev(); }

void DungeonDeckPagingLayer::onRPushed(engine::Ref*, engine::Control::EventType) { pageTo1Next(); }

void DungeonDeckPagingLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The range check comes before the cast to size_t, which would turn a negative index into a
    // huge one.
    if (pages_ != nullptr && pageIndex_ >= 0 && pageIndex_ < pageCount()) {
        if (auto* page = dynamic_cast<DeckLayerNode*>(pages_->at(static_cast<std::size_t>(pageIndex_)))) {
            page->onTouchMoved(touch, event);
        }
    }
    PagingLayer::onTouchMoved(touch, event);
}

void DungeonDeckPagingLayer::update(float dt) {
    flashSeconds_ += dt;
    // The cosine swings the value between 0 and 256 about once a second: near 0.25 s it is 128,
    // near 0.5 s it is 0.
    const int opacity = static_cast<int>(128 + 128 * std::cos(kArrowFlashSpeed * flashSeconds_));
    for (engine::Sprite* arrow : {arrowSpriteL_, arrowSpriteR_}) {
        // 256 at the peak wraps to 0, as the eight bits of an opacity hold it.
        if (arrow != nullptr && arrow->isVisible()) arrow->setOpacity(static_cast<std::uint8_t>(opacity & 0xff));
    }
}
