/*
 * Runs the chat bar: a toggle that slides the bar up and down, with a backdrop and the chat layer
 * behind it, and a line that cycles through recent messages. The bar's height is the open or
 * closed state, and slide, backdrop and the delayed showing of the chat share kSlideDuration so
 * that they end together. The chat layer is loaded on the first opening and kept. Headlines run on
 * a keyed timer between onEnter and onExit, independently of whether the chat is open.
 */
#include "Classes/Chat/ChatBar.h"

#include <algorithm>

#include "Classes/BadgeNode.h"
#include "Classes/ChatManager.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Chat/ChatBar";
constexpr const char* kChatLayout = "Chat/ChatLayer";
constexpr const char* kHeadlineKey = "updateHeadline";
constexpr const char* kHeadlineTimeFormat = "%m/%d %H:%M ";
constexpr const char* kHeadlineFont = "SkipStd-B";
constexpr float kHeadlineFontSize = 22;
constexpr float kHeadlineFade = 0.2f;
constexpr float kHeadlineStay = 1.8f;
constexpr std::uint8_t kBackdropOpacity = 192;
constexpr float kBackdropExtraHeight = 10;

engine::Size windowInPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

}  // namespace

// Static, so all bars share it: a bar created on another screen goes on with the next message
// instead of starting over.
int ChatBar::_messageIndex = 0;

ChatBar* ChatBar::create() { return engine::create<ChatBar>(); }

// --- Layout binding -----------------------------------------------------------------------------

bool ChatBar::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "chatHolder") return kiv::assignMember(chatHolder_, node);
    if (memberName == "bar") return kiv::assignMember(bar_, node);
    if (memberName == "toggleButton") return kiv::assignMember(toggleButton_, node);
    if (memberName == "newBadge") return kiv::assignMember(newBadge_, node);
    if (memberName == "newScoutBadge") return kiv::assignMember(newScoutBadge_, node);
    if (memberName == "headlinePlaceHolder") return kiv::assignMember(headlinePlaceHolder_, node);
    return false;
}

std::function<void(engine::Ref*)> ChatBar::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this || name != "onToggleButtonPushed") return {};
    return [this](engine::Ref* sender) { onToggleButtonPushed(sender); };
}

void ChatBar::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, chatHolder_, "chatHolder");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bar_, "bar");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, toggleButton_, "toggleButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, newBadge_, "newBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, newScoutBadge_, "newScoutBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, headlinePlaceHolder_, "headlinePlaceHolder");
    // Lets the opacity of a badge reach its child nodes as well.
    for (BadgeNode* badge : {newBadge_, newScoutBadge_}) {
        if (badge != nullptr) badge->setCascadeOpacityEnabled(true);
    }
    hideBadges();

    const engine::Size window = windowInPixels();
    // The backdrop is as high as the opened chat area plus 10, so it reaches slightly beyond it.
    backdrop_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropOpacity), window.width,
                                           window.height - kOpenHeightMargin + kBackdropExtraHeight);
    // Scaling pivots on the anchor, so with the anchor at the bottom left the backdrop unfolds
    // upwards from its lower edge. It starts folded, with a vertical scale of 0.
    backdrop_->setAnchorPoint(engine::Vec2::ZERO);
    backdrop_->setScaleY(0);
    if (chatHolder_ != nullptr) chatHolder_->addChild(backdrop_);
}

// --- Opening and closing ------------------------------------------------------------------------

void ChatBar::onToggleButtonPushed(engine::Ref*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // There is no separate flag: y is 0 when closed and the open area's height when open. Anything
    // else that moves the bar vertically would change what the next press does.
    if (bar_ != nullptr && bar_->getPositionY() > 0) {
        closeChat();
    } else {
        openChat();
    }
}

void ChatBar::setEnableChatBar(bool enabled) {
    if (toggleButton_ != nullptr) toggleButton_->setEnabled(enabled);
}

// Moves the bar to height y at x 0. The toggle is off during the slide, because a press halfway
// would read a position between the two ends and start a second move; the callback turns it on
// again.
void ChatBar::slideBarTo(float y) {
    setEnableChatBar(false);
    if (bar_ == nullptr) return;
    bar_->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideDuration, engine::Vec2(0, y)),
                                             engine::CallFunc::create([this] { setEnableChatBar(true); })));
}

void ChatBar::openChat() {
    const engine::Size window = windowInPixels();
    const engine::Size windowSize(window.width, window.height - kOpenHeightMargin);
    slideBarTo(windowSize.height);
    if (backdrop_ != nullptr) {
        backdrop_->setScaleY(0);
        backdrop_->runAction(engine::ScaleTo::create(kSlideDuration, 1, 1));
    }
    // Read on the first opening only, and sized against the open area, which is the window less
    // kOpenHeightMargin. A failed read leaves the pointer null, so the next opening tries again.
    if (chatLayer_ == nullptr && chatHolder_ != nullptr) {
        engine::LayoutReader reader(engine::LoaderLibrary::getShared());
        chatLayer_ = reader.readFile(kChatLayout, nullptr, windowSize);
        if (chatLayer_ != nullptr) chatHolder_->addChild(chatLayer_);
    }
    if (chatLayer_ != nullptr) {
        // Hidden until the bar has arrived, also when reopening, so the chat does not show above a
        // bar that is still rising.
        chatLayer_->setVisible(false);
        chatLayer_->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSlideDuration), engine::Show::create()));
    }
}

void ChatBar::closeChat() {
    if (chatLayer_ != nullptr) {
        // Cancels a delayed Show left from openChat, which would otherwise bring the chat back
        // after it was closed.
        chatLayer_->stopAllActions();
        chatLayer_->setVisible(false);
    }
    slideBarTo(0);
    if (backdrop_ != nullptr) backdrop_->runAction(engine::ScaleTo::create(kSlideDuration, 1, 0));
}

// --- Headlines ----------------------------------------------------------------------------------

void ChatBar::onEnter() {
    engine::Layer::onEnter();
    // The timer first fires after a full interval, so the first headline is put up directly.
    updateHeadline(0);
    schedule([this](float elapsed) { updateHeadline(elapsed); }, kHeadlineInterval, kHeadlineKey);
}

void ChatBar::onExit() {
    unschedule(kHeadlineKey);
    engine::Layer::onExit();
}

void ChatBar::hideBadges() {
    for (BadgeNode* badge : {newBadge_, newScoutBadge_}) {
        if (badge != nullptr) badge->setVisible(false);
    }
}

// The time format ends with a space, which separates it from the name: for example "03/05 09:07
// Name：text".
std::string ChatBar::headlineText(std::int64_t timestamp, const std::string& userName, const std::string& body) {
    return kiv::timeToString(static_cast<std::int32_t>(timestamp), kHeadlineTimeFormat) + userName + "：" + body;
}

// Puts up the next headline as a label of its own. With no chats or no place holder it stops after
// hiding the badges, and the index does not advance.
void ChatBar::updateHeadline(float) {
    hideBadges();
    const ChatManager* chats = ChatManager::getInstance();
    const int count = chats->getSizeOfChats();
    if (count == 0 || headlinePlaceHolder_ == nullptr) return;
    const int shown = std::min(count, kHeadlineMessages);
    // The index runs over kHeadlineMessages, but fewer messages may exist, hence the second
    // modulo. Were kHeadlineMessages 5 with 3 chats held, the indexes 0, 1, 2, 3, 4 would show
    // messages 0, 1, 2, 0, 1.
    const kiv::chat::Chat message = chats->getChat(_messageIndex % shown);

    engine::Label* headline = engine::Label::createWithSystemFont(
        headlineText(message.timestamp, message.userName, message.body), kHeadlineFont, kHeadlineFontSize);
    headline->setContentSize(headlinePlaceHolder_->getContentSize());
    headline->setTextColor(engine::Color4B(0, 0, 0, 255));
    headline->setAnchorPoint(engine::Vec2::ZERO);
    // Starts transparent so that the fade-in does not begin with a flash of the full text.
    headline->setOpacity(0);
    // Lasts 0.2 + 1.8 + 0.2 = 2.2 s, after which the label removes itself, so nothing has to keep
    // track of it. A kHeadlineInterval below that would let two headlines overlap.
    headline->runAction(engine::Sequence::create(engine::FadeIn::create(kHeadlineFade),
                                                 engine::DelayTime::create(kHeadlineStay),
                                                 engine::FadeOut::create(kHeadlineFade), engine::RemoveSelf::create()));
    headlinePlaceHolder_->addChild(headline);
    _messageIndex = (_messageIndex + 1) % kHeadlineMessages;
}
