/*
 * Builds an event's page from its layout and passes the event's data on to the header and the
 * card. Loading assigns the members, onNodeLoaded wires the header, menu and scroll view and finds
 * the card inside the latter, and only then can the event's contents be set. Leaving goes through
 * onBackPushed, which plays the outro and changes the screen in its callback.
 */
#include "Classes/Campaign/EventDescriptionLayer.h"

#include "Classes/Campaign/EventDescriptionInfoLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Campaign/EventDescriptionLayer";

}  // namespace

EventDescriptionLayer* EventDescriptionLayer::create() { return engine::create<EventDescriptionLayer>(); }

EventDescriptionLayer* EventDescriptionLayer::createEventDescriptionLayer(EventUtils::EventParameters parameters) {
    // The cast covers both failures: a layout that did not load and a root node of another class
    // give null.
    auto* page = dynamic_cast<EventDescriptionLayer*>(kiv::createNodeFromCCB(LayoutNames::EventDescriptionLayer));
    if (page == nullptr) return nullptr;
    page->setTitle(parameters.title);
    page->setEventDescriptionInfo(parameters.imagePath, parameters.body, parameters.eventType);
    return page;
}

bool EventDescriptionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "titleHeader") return kiv::assignMember(titleHeader, node);
    if (memberName == "homeButton") return kiv::assignMember(homeButton_, node);
    if (memberName == "scrollView") return kiv::assignMember(scrollView_, node);
    return false;
}

// Two layout names, onClosePushed and onHomeButtonPushed, lead to the same handler.
std::function<void(engine::Ref*, engine::Control::EventType)> EventDescriptionLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || (name != "onClosePushed" && name != "onHomeButtonPushed")) return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onHomeButtonPushed(sender, event); };
}

void EventDescriptionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, homeButton_, "homeButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, scrollView_, "scrollView");
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Home);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
    }
    if (titleHeader != nullptr) {
        // Puts in the title held so far, which is the default until setTitle is called. As
        // setTitle stores the text and also updates an existing header, the two may run in either
        // order.
        titleHeader->setTitle(title_);
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(EventDescriptionLayer::onBackPushed);
    }
    if (scrollView_ != nullptr) {
        scrollView_->setDelegate(this);
        // The card is the scroll view's container itself. If the layout puts another class there,
        // infoLayer_ stays null and setEventDescriptionInfo does nothing.
        infoLayer_ = dynamic_cast<EventDescriptionInfoLayer*>(scrollView_->getContainer());
    }
}

void EventDescriptionLayer::setTitle(const std::string& title) {
    title_ = title;
    if (titleHeader != nullptr) titleHeader->setTitle(title);
}

// Unlike the title, the contents are not stored: a call before the layout is loaded is dropped.
void EventDescriptionLayer::setEventDescriptionInfo(const std::string& imagePath, const std::string& body,
                                                    int eventType) {
    if (infoLayer_ == nullptr || scrollView_ == nullptr) return;
    infoLayer_->setContents(imagePath, body, eventType);
    // The card has just computed its new height, and the scroll range must follow it before the
    // offset below is derived from it.
    scrollView_->setContentSize(infoLayer_->getContentSize());
    // The lowest container offset shows the top of the content. With a view 800 high and an
    // unscaled card of 1200 it is 800 - 1200 = -400; an offset of 0 would open at the card's
    // bottom.
    scrollView_->setContentOffset(engine::Vec2(0, scrollView_->minContainerOffset().y));
}

void EventDescriptionLayer::onHomeButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    onBackPushed();
}

// Shared by the header's back and the home button; just the latter plays SE_NO first. The screen
// changes in the callback, so the outro can be seen to its end.
void EventDescriptionLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(EventDescriptionLayer::transitionToHome));
}

void EventDescriptionLayer::transitionToHome() { kiv::transitionTo(LayoutNames::HomeLayer); }
