/*
 * Shows a guild member's data in a row whose labels and icons the layout binds by name. Once they
 * are bound, setGuildMember can be called repeatedly, overwriting the previous member's values,
 * with statusColour turning the status into a tint.
 */
#include "Classes/Chat/ChatGuildMemberCell.h"

#include "Classes/GuildMember.h"
#include "Classes/KivImages.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatGuildMemberCell";

}  // namespace

ChatGuildMemberCell* ChatGuildMemberCell::create() { return engine::create<ChatGuildMemberCell>(); }

ChatGuildMemberCell::ChatGuildMemberCell() {
    members_.add("commentLabel", commentLabel_)
        .add("nameLabel", nameLabel_)
        .add("timeLabel", timeLabel_)
        .add("avatarIcon", avatarIcon_)
        .add("statusIcon", statusIcon_);
}

// Any status other than online or busy, including an unknown number, falls through to red.
engine::Color3B ChatGuildMemberCell::statusColour(int status) {
    if (status == kiv::chat::GuildMember::kStatusOnline) return engine::Color3B(0, 255, 0);
    if (status == kiv::chat::GuildMember::kStatusBusy) return engine::Color3B(255, 255, 0);
    return engine::Color3B(255, 0, 0);
}

bool ChatGuildMemberCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatGuildMemberCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// Each part is checked by itself, so one missing from the layout leaves the others working. The
// status icon is tinted rather than swapped, so one picture serves all states.
void ChatGuildMemberCell::setGuildMember(const kiv::chat::GuildMember& member) {
    if (nameLabel_ != nullptr) nameLabel_->setString(member.name);
    if (avatarIcon_ != nullptr) avatarIcon_->setSpriteFrame(kiv::getSquareIconSpriteFrame(member.avatarKivId));
    if (commentLabel_ != nullptr) commentLabel_->setString(member.mood);
    if (statusIcon_ != nullptr) statusIcon_->setColor(statusColour(member.status));
}
