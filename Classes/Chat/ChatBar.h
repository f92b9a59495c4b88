#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class LayerColor;
class MenuItemImage;
}  // namespace engine

class BadgeNode;

// The strip of the bottom menu that shows the guild chat at a glance: every 2 s one of the
// newest messages fades in as a headline, stays and fades out. Its toggle slides the strip up
// and opens the chat window over a dark backdrop, or slides it back down. Other screens open the
// window through it (openChat), and screens that must not offer chat switch the toggle off.
// Main thread only.
class ChatBar : public engine::Layer,
                public engine::SelectorResolver,
                public engine::MemberAssigner,
                public engine::NodeLoadedListener {
public:
    static constexpr float kSlideDuration = 0.2f;
    static constexpr float kHeadlineInterval = 2.0f;
    static constexpr int kHeadlineMessages = 5;
    static constexpr float kOpenHeightMargin = 300;

    // Which of the newest messages the next headline shows; shared by every chat bar.
    static int _messageIndex;

    static ChatBar* create();

    void openChat();
    void closeChat();
    void onToggleButtonPushed(engine::Ref* sender);
    void setEnableChatBar(bool enabled);
    // One headline step; the elapsed time does not matter.
    void updateHeadline(float elapsed);

    // Null until the chat window was first opened.
    engine::Node* getChatLayer() const { return chatLayer_; }
    engine::LayerColor* getBackdrop() const { return backdrop_; }
    // Read by the chat window before it moves to a party room; the bottom menu sets it with its
    // items, true until then.
    bool isTransitionToPartyRoomEnabled() const { return transitionToPartyRoomEnabled_; }
    void setTransitionToPartyRoomEnabled(bool enabled) { transitionToPartyRoomEnabled_ = enabled; }

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The headline's text: local "%m/%d %H:%M ", the sender's name, a full-width colon, the body.
    static std::string headlineText(std::int64_t timestamp, const std::string& userName, const std::string& body);

private:
    void slideBarTo(float y);
    void hideBadges();

    engine::Node* chatHolder_ = nullptr;  // members from the layout
    engine::Node* bar_ = nullptr;
    engine::MenuItemImage* toggleButton_ = nullptr;
    BadgeNode* newBadge_ = nullptr;
    BadgeNode* newScoutBadge_ = nullptr;
    engine::Node* headlinePlaceHolder_ = nullptr;

    engine::LayerColor* backdrop_ = nullptr;  // owned by the node tree
    engine::Node* chatLayer_ = nullptr;
    bool transitionToPartyRoomEnabled_ = true;
};
