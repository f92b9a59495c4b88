/*
 * Shows one guild activity in a row of the feed. The constructor registers the layout names with
 * the binder, the layout reader then fills the pointers through onAssignMember, and setActivity
 * writes an activity into whichever of them exist.
 */
#include "Classes/Chat/ChatActivityCell.h"

#include "Classes/Activity.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatActivityCell";

}  // namespace

ChatActivityCell* ChatActivityCell::create() { return engine::create<ChatActivityCell>(); }

// Registration has to happen here, before the layout reader offers its members. Each name must
// match the one used in the layout.
ChatActivityCell::ChatActivityCell() {
    members_.add("bodyLabel", bodyLabel_).add("nameLabel", nameLabel_).add("timeLabel", timeLabel_).add("avatarIcon", avatarIcon_);
}

bool ChatActivityCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatActivityCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// Overwrites all four parts, so a row can be given another activity without keeping anything of
// the former one.
void ChatActivityCell::setActivity(const kiv::chat::Activity& activity) {
    if (nameLabel_ != nullptr) nameLabel_->setString(activity.userName);
    if (timeLabel_ != nullptr) {
        timeLabel_->setString(kiv::timeToString(static_cast<std::int32_t>(activity.timestamp), kTimeFormat));
    }
    if (avatarIcon_ != nullptr) avatarIcon_->setSpriteFrame(kiv::getSquareIconSpriteFrame(activity.avatarKivId));
    if (bodyLabel_ != nullptr) bodyLabel_->setString(activity.body);
}
