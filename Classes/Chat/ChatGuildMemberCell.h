#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/base/Color.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kiv::chat {
class GuildMember;
}

// One member of the chat window's member list: name, face, mood and a presence light (green
// online, yellow busy, red otherwise). Main thread only.
class ChatGuildMemberCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static ChatGuildMemberCell* create();
    ChatGuildMemberCell();

    // The presence light's colour for a member status.
    static engine::Color3B statusColour(int status);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setGuildMember(const kiv::chat::GuildMember& member);

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* commentLabel_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Sprite* avatarIcon_ = nullptr;
    engine::Sprite* statusIcon_ = nullptr;
};
