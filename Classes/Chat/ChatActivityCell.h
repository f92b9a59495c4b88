#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kiv::chat {
class Activity;
}

// One line of the guild's activity feed: who, when, what, with the member's face. Main thread only.
class ChatActivityCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kTimeFormat = "%m/%d　%H:%M";

    static ChatActivityCell* create();
    ChatActivityCell();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setActivity(const kiv::chat::Activity& activity);

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* bodyLabel_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Sprite* avatarIcon_ = nullptr;
};
