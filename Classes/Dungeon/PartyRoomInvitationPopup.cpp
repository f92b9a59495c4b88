/*
 * Lets the player post a room invitation to the guild chat or copy its text.
 * createInvitationPopup() loads the layout, which runs the member binding and onNodeLoaded(), and
 * only then stores room and delegate; whatever shows room data must therefore read it later, in
 * onEnter() or when a touch ends. The invite button takes the edit box's text through the empty
 * and forbidden word checks, posts it, tells the delegate and closes. closing_ marks the outro,
 * during which invite and close do nothing.
 */
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"

#include <cstdio>

#include "Classes/ChatManager.h"
#include "Classes/Dungeon/PartyNumberCopy.h"
#include "Classes/Dungeon/PartyRoomInvitationPopupDelegate.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/LobiLink.h"
#include "Classes/NGWordValidator.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kEditBoxBackground = "dummy/empty.png";

}  // namespace

PartyRoomInvitationPopup* PartyRoomInvitationPopup::create() { return engine::create<PartyRoomInvitationPopup>(); }

// The delegate is kept as a bare pointer, so it must live as long as the popup can still post.
PartyRoomInvitationPopup* PartyRoomInvitationPopup::createInvitationPopup(PartyRoomData room,
                                                                          PartyRoomInvitationPopupDelegate* delegate) {
    auto* popup =
        dynamic_cast<PartyRoomInvitationPopup*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomInvitationPopup));
    if (popup == nullptr) return nullptr;
    popup->room_ = std::move(room);
    popup->delegate_ = delegate;
    return popup;
}

PartyRoomInvitationPopup::PartyRoomInvitationPopup() {
    members_.add("textBackground", textBackground_).add("bmNoLabel", bmNoLabel_);
}

bool PartyRoomInvitationPopup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyRoomInvitationPopup::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<PartyRoomInvitationPopup>(
        this, name,
        {{"onCloseButtonPushed", &PartyRoomInvitationPopup::onCloseButtonPushed},
         {"onInviteButtonPushed", &PartyRoomInvitationPopup::onInviteButtonPushed},
         {"onInvitationLobiPushed", &PartyRoomInvitationPopup::onInvitationLobiPushed}});
}

void PartyRoomInvitationPopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    createEditBox();
    swallowTouches();
    // The lambda reads room_ at the touch, since at this point the popup still holds a default
    // room with number 0.
    PartyNumberCopy::attach(*this, bmNoLabel_, [this] { return room_.makeInvitaionMessage(); });
}

void PartyRoomInvitationPopup::createEditBox() {
    if (textBackground_ == nullptr) return;
    const engine::Size size = textBackground_->getContentSize();
    editBox_ = kiv::createCCEditBox(size, kEditBoxBackground, kFontSize);
    if (editBox_ == nullptr) return;
    editBox_->setName("editBox");
    // Half the background's size is its middle: 200 by 40 gives (100, 20).
    editBox_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    editBox_->setDelegate(this);
    editBox_->setText(kDefaultMessage);
    textBackground_->addChild(editBox_);
}

void PartyRoomInvitationPopup::swallowTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    // Returning true claims each touch that reaches this listener; together with swallowing, this
    // keeps the screen behind from reacting.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PartyRoomInvitationPopup::onEnter() {
    QVLayer::onEnter();
    if (bmNoLabel_ == nullptr) return;
    char number[16];
    // Leading zeros fill up six digits, so room 1234 shows as 001234; the longest int takes 11
    // characters and the terminator, which fits in 16.
    std::snprintf(number, sizeof number, "%06d", room_.roomNumber);
    bmNoLabel_->setString(number);
}

void PartyRoomInvitationPopup::editBoxReturn(engine::EditBox* box) {
    // The validated text goes back into the box, so the invite button reads what the player sees.
    box->setText(kiv::validateText(box->getText(), kMaxMessageLength));
}

void PartyRoomInvitationPopup::onInviteButtonPushed(engine::Ref*, engine::Control::EventType) {
    if (closing_) return;
    // Without an edit box the text is empty and the invitation is refused like a blank one.
    const std::string text = editBox_ != nullptr ? editBox_->getText() : "";
    QVLogger::log(QVLogger::Debug, "%s:%d message=%s length=%zu", __PRETTY_FUNCTION__, __LINE__, text.c_str(),
                  text.size());
    if (text.empty()) {
        addPopupLayerAsChild("", kEmptyMessageBody, kPopupTagDefault);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (!NGWordValidator::isValidWord(text)) {
        addPopupLayerAsChild("", kForbiddenMessageBody, kPopupTagDefault);
        return;
    }
    ChatManager::getInstance()->postRoomInvitationMessage(text, room_.roomNumber, room_.stage.id);
    // The delegate is told before the outro starts, while the popup still exists.
    if (delegate_ != nullptr) delegate_->onInvitationPostSuccess();
    close();
}

void PartyRoomInvitationPopup::onCloseButtonPushed(engine::Ref*, engine::Control::EventType) {
    if (closing_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    close();
}

void PartyRoomInvitationPopup::onInvitationLobiPushed(engine::Ref*, engine::Control::EventType) {
    kiv::lobi::openLobi(kiv::lobi::LobiType::Group);
}

void PartyRoomInvitationPopup::close() {
    // Set before the animation so that a second press cannot post again or start another outro.
    // The removal waits for the frame's end because the callback belongs to the popup that it
    // removes.
    closing_ = true;
    animationWithCallback([this] { kiv::removeFromParentAtFrameEnd(this); }, kOutroTimeline);
}
