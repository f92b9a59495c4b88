/*
 * Connects the chat window's layout to its behaviour. Loading assigns the members, then
 * onNodeLoaded adds the touch listener and the text box; each onEnter afterwards opens the
 * messages tab through buildContainer, the same path a tab press takes. Typed text stays in the
 * edit box, whose callbacks switch the send button and tidy the text, until onSendButtonPushed
 * checks it and hands it to ChatManager. Nothing is added to the message list here.
 */
#include "Classes/Chat/ChatLayer.h"

#include "Classes/BadgeNode.h"
#include "Classes/ChatManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/NGWordValidator.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemImage.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatLayer";
constexpr const char* kTextBoxImage = "dummy/empty.png";

}  // namespace

ChatLayer* ChatLayer::create() { return engine::create<ChatLayer>(); }

// These strings must equal the member names in the layout. A field whose name is not found there
// stays null, which is why the methods below test before use.
ChatLayer::ChatLayer() {
    members_.add("chatBadge", chatBadge_)
        .add("textBoxHolder", textBoxHolder_)
        .add("sendButton", sendButton_)
        .add("container", container_)
        .add("guildButton", guildButton_)
        .add("activityButton", activityButton_)
        .add("messagesButton", messagesButton_);
}

// --- Layout binding -----------------------------------------------------------------------------

bool ChatLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// Turns a handler name from the layout into a callable. An unknown name or another target yields
// an empty function.
std::function<void(engine::Ref*)> ChatLayer::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onMenuPushed") return [this](engine::Ref* sender) { onMenuPushed(sender); };
    if (name == "onSendButtonPushed") return [this](engine::Ref* sender) { onSendButtonPushed(sender); };
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> ChatLayer::onResolveControlSelector(
    engine::Ref*, const std::string&) {
    return {};
}

void ChatLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (chatBadge_ != nullptr) chatBadge_->setVisible(false);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies only to touches that onTouchBegan accepts, so a hidden window lets them
    // through to what lies below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    createTextBox();
    // The box starts out empty; editBoxTextChanged enables the button once there is text.
    if (sendButton_ != nullptr) sendButton_->setEnabled(false);
}

void ChatLayer::createTextBox() {
    if (textBoxHolder_ == nullptr) return;
    const engine::Size holder = textBoxHolder_->getContentSize();
    textBox_ = kiv::createCCEditBox(holder, kTextBoxImage, kTextBoxFontSize);
    if (textBox_ == nullptr) return;
    // The placeholder spells out 140 as plain text, so it must be changed together with
    // kMaxMessageLength.
    textBox_->setPlaceHolder(kPlaceholder);
    textBox_->setPlaceholderFont(textBox_->getFontName(), kTextBoxFontSize);
    textBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    textBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    textBox_->setDelegate(this);
    textBox_->setName("textBox");
    // Centre of the holder: a holder of 400 by 60 puts the box at (200, 30).
    textBox_->setPosition(engine::Vec2(holder.width / 2, holder.height / 2));
    textBoxHolder_->addChild(textBox_);
}

// --- Scene and touches --------------------------------------------------------------------------

void ChatLayer::onEnter() {
    engine::Layer::onEnter();
    // Runs on every entry, so the window comes back on the messages tab whichever tab was open
    // when it left the scene.
    buildContainer(messagesButton_);
}

void ChatLayer::onExit() { engine::Layer::onExit(); }

// A node's own flag stays true when only a parent is hidden, so the whole chain up to the root is
// checked.
bool ChatLayer::isShownWithAncestors() const {
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ChatLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isShownWithAncestors(); }

// --- Tabs ---------------------------------------------------------------------------------------

void ChatLayer::onMenuPushed(engine::Ref* sender) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    buildContainer(sender);
}

void ChatLayer::buildContainer(engine::Ref* pressedTab) {
    for (engine::MenuItemImage* tab : {guildButton_, activityButton_, messagesButton_}) {
        // The open tab's button is disabled, which marks it and keeps a second tap from rebuilding
        // the same tab. The other two are enabled again.
        if (tab != nullptr) tab->setEnabled(tab != pressedTab);
    }
    if (container_ == nullptr) return;
    // The old tab goes before the new one is read, so at most one tab exists; if reading fails,
    // the area stays empty.
    container_->removeAllChildren();

    const char* layout = nullptr;
    if (pressedTab == guildButton_) layout = "Chat/ChatGuildMemberLayer";
    if (pressedTab == messagesButton_) layout = "Chat/ChatMessagesLayer";
    if (pressedTab == activityButton_) layout = "Chat/ChatActivityLayer";
    // A sender that matches no tab button ends here, with the content area already cleared.
    if (layout == nullptr) return;
    engine::LayoutReader reader(engine::LoaderLibrary::getShared());
    // The container's size is passed as the parent size, so that sizes relative to the parent in
    // the tab's layout follow the content area.
    if (engine::Node* tab = reader.readFile(layout, nullptr, container_->getContentSize())) container_->addChild(tab);
}

// --- Typing and sending -------------------------------------------------------------------------

void ChatLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    if (sendButton_ != nullptr) sendButton_->setEnabled(!text.empty());
}

void ChatLayer::editBoxReturn(engine::EditBox* box) {
    // Replaces the typed text with its validated form, limited by kMaxMessageLength; sending
    // remains a separate press of the button.
    box->setText(kiv::validateText(box->getText(), kMaxMessageLength));
}

void ChatLayer::editBoxEditingDidBegin(engine::EditBox*) {}

void ChatLayer::editBoxEditingDidEnd(engine::EditBox*) {}

void ChatLayer::onSendButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (textBox_ == nullptr) return;
    // Sent as the box holds it: the return key trims and cuts, typing alone does not.
    const std::string text = textBox_->getText();
    // A refused message stays in the box and the button stays enabled, so the player can edit the
    // text and try again.
    if (!NGWordValidator::isValidWord(text)) {
        engine::showMessageBox(kNGWordMessage, "");
        return;
    }
    ChatManager::getInstance()->postMessage(text);
    textBox_->setText("");
    // The box has just been emptied, so the button returns to the state it had after loading.
    if (sendButton_ != nullptr) sendButton_->setEnabled(false);
}
