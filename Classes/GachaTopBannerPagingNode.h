#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/PagingLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Sprite;
}

// The promotion banners of the gacha menu (layout "GachaCCB/GachaTopBannerPagingNode"): one page
// per banner that could be made, looping, turned by the arrows and, with two pages or more, by
// itself every 3 s while untouched. Main thread only.
class GachaTopBannerPagingNode : public PagingLayer, public engine::MemberAssigner, public engine::SelectorResolver {
public:
    // A banner: the promoted unit's master id and its evolutions', and the picture.
    using Banner = std::pair<std::vector<int>, std::string>;
    static constexpr float kSlideInterval = 0.1f;
    static constexpr float kSecondsPerTurn = 3.0f;
    static constexpr int kTurnSpeed = 240;

    static GachaTopBannerPagingNode* create();

    void setBannerInfo(const std::vector<Banner>& banners, PagingLayerDelegate* delegate);
    void updateAllowVisible(int page);
    void setEnabled(bool enabled);
    // One step of the automatic turn, with the time since the last one.
    void slide(float elapsed);
    bool isSliding() const { return sliding_; }
    int getPageCount() const { return pageCount(); }

    void onLPushed(engine::Ref* sender);
    void onRPushed(engine::Ref* sender);
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;

private:
    engine::Sprite* arrowSpriteL_ = nullptr;  // members from the layout
    engine::Sprite* arrowSpriteR_ = nullptr;
    engine::Node* arrowNode_ = nullptr;
    float sinceLastTurn_ = 0;
    bool sliding_ = false;
};
