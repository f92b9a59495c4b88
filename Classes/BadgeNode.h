#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A number badge: a small backdrop for numbers below 100, a large one from 100 on, and the
// number on top. Its members come from its layout.
class BadgeNode : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr int kLargeBadgeFrom = 100;
    static constexpr int kLargestShown = 999;

    static BadgeNode* create();

    // Below 1 the whole badge hides; otherwise it shows n, or 999 for anything larger.
    void setBadgeNumber(int n);
    // The large backdrop while it is shown, else the small one.
    engine::Sprite* getBadgeSprite() const;
    // The badge and its three members alike.
    void setOpacity(std::uint8_t opacity) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Sprite* badgeS_ = nullptr;  // children from the layout
    engine::Sprite* badgeL_ = nullptr;
    engine::Label* numberLabel_ = nullptr;
};
