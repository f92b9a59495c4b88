/*
 * Runs the player's own row in stages: the layout reader fills the fields through onAssignMember,
 * onNodeLoaded then builds the mood box inside its holder, and callers push data in through the
 * setters. Input leaves two ways: button taps go to the callbacks that were set, and the mood box
 * reports to editBoxReturn, which posts to ChatManager. The setters skip a field that is still
 * null, so calling them before the layout is loaded changes nothing.
 */
#include "Classes/Chat/ChatGuildMyCell.h"

#include "Classes/Chat/ChatGuildMemberCell.h"
#include "Classes/ChatManager.h"
#include "Classes/FontNames.h"
#include "Classes/GuildMember.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatGuildMyCell";
constexpr const char* kMoodBoxImage = "dummy/empty.png";
constexpr const char* kEllipsis = "…";
constexpr const char* kFilterOff = "Chat/buttonFilter.png";
constexpr const char* kFilterOn = "Chat/buttonFilterHighlighted.png";

struct PresenceImages {
    const char* normal;
    const char* highlighted;
};
// setStatusButton reads this by index next to its own button array, so the order must stay online,
// busy, away to match statuses 1, 2 and 3.
constexpr PresenceImages kPresenceImages[] = {
    {"Chat/buttonOnline.png", "Chat/buttonOnlineHighlighted.png"},
    {"Chat/buttonBusy.png", "Chat/buttonBusyHighlighted.png"},
    {"Chat/buttonAway.png", "Chat/buttonAwayHighlighted.png"},
};

}  // namespace

ChatGuildMyCell* ChatGuildMyCell::create() { return engine::create<ChatGuildMyCell>(); }

// Bound in the constructor because the reader assigns members before onNodeLoaded runs; each
// string must equal the name in the layout.
ChatGuildMyCell::ChatGuildMyCell() {
    members_.add("nameLabel", nameLabel_)
        .add("timeLabel", timeLabel_)
        .add("avatarIcon", avatarIcon_)
        .add("statusIcon", statusIcon_)
        .add("textBoxHolder", textBoxHolder_)
        .add("onlineButton", onlineButton_)
        .add("busyButton", busyButton_)
        .add("awayButton", awayButton_)
        .add("toggleButton", toggleButton_);
}

bool ChatGuildMyCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatGuildMyCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Has to follow the member assignment, since the box takes its size from textBoxHolder_.
    createMoodBox();
}

void ChatGuildMyCell::createMoodBox() {
    if (textBoxHolder_ == nullptr) return;
    const engine::Size holder = textBoxHolder_->getContentSize();
    moodBox_ = kiv::createCCEditBox(holder, kMoodBoxImage, kMoodFontSize);
    if (moodBox_ == nullptr) return;
    moodBox_->setPlaceholderFont(FontNames::EDIT_BOX_FONT, kMoodFontSize);
    // Built from the constant so that hint and limit agree. It stands only until setGuildMember
    // puts the mood in its place.
    moodBox_->setPlaceHolder(std::to_string(kMaxMoodLength) + "文字まで入力できます");
    moodBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    moodBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    moodBox_->setDelegate(this);
    moodBox_->setName("moodBox");
    moodBox_->setPosition(engine::Vec2(holder.width / 2, holder.height / 2));
    textBoxHolder_->addChild(moodBox_);
}

void ChatGuildMyCell::editBoxReturn(engine::EditBox* box) {
    // The validated text is written back before posting, so the box shows exactly what is sent.
    const std::string mood = kiv::validateText(box->getText(), kMaxMoodLength);
    box->setText(mood);
    // Sent on every return, unchanged or empty alike; moods are not word-filtered.
    ChatManager::getInstance()->postUpdateMood(mood);
}

std::string ChatGuildMyCell::shownMood(const std::string& mood) {
    const std::string cut = kiv::multiByteSubstring(mood, 0, kShownMoodLength);
    // A shorter byte size means something was cut off. A mood of 25 ASCII letters is cut to 20,
    // and 20 < 25 adds the ellipsis; one of 12 letters comes back whole.
    const std::string shown = cut.size() < mood.size() ? cut + kEllipsis : mood;
    return shown.empty() ? kEmptyMood : shown;
}

void ChatGuildMyCell::setGuildMember(const kiv::chat::GuildMember& member) {
    if (nameLabel_ != nullptr) nameLabel_->setString(member.name);
    if (avatarIcon_ != nullptr) avatarIcon_->setSpriteFrame(kiv::getSquareIconSpriteFrame(member.avatarKivId));
    // The mood goes in as placeholder, not as text, so the box itself stays free for typing. The
    // presence buttons are not updated here; that takes a separate setStatusButton call.
    if (moodBox_ != nullptr) moodBox_->setPlaceHolder(shownMood(member.mood));
    if (statusIcon_ != nullptr) statusIcon_->setColor(ChatGuildMemberCell::statusColour(member.status));
}

void ChatGuildMyCell::setButtonImage(engine::MenuItemImage* button, const char* image) {
    if (button != nullptr) button->setNormalSpriteFrame(kiv::createSpriteFrame(image));
}

void ChatGuildMyCell::setStatusButton(int status) {
    engine::MenuItemImage* buttons[] = {onlineButton_, busyButton_, awayButton_};
    for (int i = 0; i < 3; ++i) {
        // Statuses count from 1 and the arrays from 0: status 2 matches at i = 1, so busy is
        // highlighted and the other two go back to normal.
        const bool chosen = status == i + 1;
        setButtonImage(buttons[i], chosen ? kPresenceImages[i].highlighted : kPresenceImages[i].normal);
    }
}

void ChatGuildMyCell::setFilter(bool onlineOnly) { setButtonImage(toggleButton_, onlineOnly ? kFilterOn : kFilterOff); }

void ChatGuildMyCell::setCallback(engine::MenuItemImage* button, ButtonCallback callback) {
    if (button != nullptr) button->setCallback(callback);
}

void ChatGuildMyCell::setOnOnlineButtonCallback(ButtonCallback callback) { setCallback(onlineButton_, std::move(callback)); }
void ChatGuildMyCell::setBusyButtonCallback(ButtonCallback callback) { setCallback(busyButton_, std::move(callback)); }
void ChatGuildMyCell::setAwayButtonCallback(ButtonCallback callback) { setCallback(awayButton_, std::move(callback)); }
void ChatGuildMyCell::setToggleButtonCallback(ButtonCallback callback) { setCallback(toggleButton_, std::move(callback)); }
