/*
 * Turns button presses in scrolled menu content into sounds, page moves and opened web addresses.
 * The layout loader fills the button container and resolves handler names to methods; onNodeLoaded
 * then styles the buttons and starts a touch listener that sums vertical finger travel in
 * dragDistance_. Each handler first asks validatePush, which reads that sum. Page moves go through
 * transitionBy, which hands a transition method to the outro doer, while help, support and the
 * return to the title act at once.
 */
#include "Classes/Other/OthersMenuInfoLayer.h"

#include <cmath>
#include <cstdio>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/AppPlatform.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/OutroDoer.h"
#include "Classes/PageUrls.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "android/KivHelperCalls.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/ui/ControlButton.h"

namespace {

// Ahead of every scene-graph listener and without swallowing: the buttons swallow their touches,
// and the drag over them must still be measured.
constexpr int kDragListenerPriority = -1;

}  // namespace

OthersMenuInfoLayer* OthersMenuInfoLayer::create() { return engine::create<OthersMenuInfoLayer>(); }

OthersMenuInfoLayer::~OthersMenuInfoLayer() {
    // The listener has a fixed priority, so it is not tied to this node's life. Its callbacks
    // capture this and would run on a destroyed layer if it stayed registered.
    if (dragListener_ != nullptr) getEventDispatcher()->removeEventListener(dragListener_);
}

// The node is kept without a retain, so buttonsNode_ is good only while the layout's tree holds
// it. False tells the caller that the name was not taken here.
bool OthersMenuInfoLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "buttonsNode") return false;
    buttonsNode_ = node;
    return true;
}

std::function<void(engine::Ref*, engine::Control::EventType)> OthersMenuInfoLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // Built once and shared by all instances: the entries hold member pointers, and the instance
    // is bound only in the lookup below. The strings must match the names used in the layout.
    static const kiv::ControlHandlerEntry<OthersMenuInfoLayer> handlers[] = {
        {"onShopPushed", &OthersMenuInfoLayer::onShopPushed},
        {"onVorlPushed", &OthersMenuInfoLayer::onVorlPushed},
        {"onHelpPushed", &OthersMenuInfoLayer::onHelpPushed},
        {"onSupportPushed", &OthersMenuInfoLayer::onSupportPushed},
        {"onRulesPushed", &OthersMenuInfoLayer::onRulesPushed},
        {"onRarePushed", &OthersMenuInfoLayer::onRarePushed},
        {"onDataTransferPushed", &OthersMenuInfoLayer::onDataTransferPushed},
        {"onGratitudePushed", &OthersMenuInfoLayer::onGratitudePushed},
        {"onBackTitlePushed", &OthersMenuInfoLayer::onBackTitlePushed},
        {"onOptionsPushed", &OthersMenuInfoLayer::onOptionsPushed},
        {"onUpdateNamePushed", &OthersMenuInfoLayer::onUpdateNamePushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void OthersMenuInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // shadeButtons tests the member for null itself, and the drag listener does not need it.
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, buttonsNode_, "buttonsNode");
    shadeButtons();
    listenToDrags();
}

// Walks exactly two levels: the children of buttonsNode_ are groups, and the children of a group
// may be buttons. A button nested deeper gets no shadow.
void OthersMenuInfoLayer::shadeButtons() {
    if (buttonsNode_ == nullptr) return;
    for (engine::Node* group : buttonsNode_->getChildren()) {
        // Lets a fade of the group reach its buttons; without it the group's opacity would not
        // affect its children.
        group->setCascadeOpacityEnabled(true);
        for (engine::Node* child : group->getChildren()) {
            // Groups may hold other nodes too, which the cast skips. A button without a title
            // label is fine, since shade accepts null.
            auto* button = dynamic_cast<engine::ControlButton*>(child);
            if (button != nullptr) OthersPageFrame::shade(button->getTitleLabel());
        }
    }
    buttonsNode_->setLocalZOrder(-1);
}

void OthersMenuInfoLayer::listenToDrags() {
    // Keeps a second load from adding a second listener. Two would both add to dragDistance_, so a
    // 12 point drag would count as 24 and block the press, and the destructor would remove only
    // the later one.
    if (dragListener_ != nullptr) return;
    dragListener_ = engine::EventListenerTouchOneByOne::create();
    dragListener_->setSwallowTouches(false);
    dragListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Reset when a touch begins, not when it ends: the button's release event still needs the
        // sum of the touch that caused it. Returning true claims the touch; otherwise no move
        // events would follow.
        dragDistance_ = 0;
        return true;
    };
    dragListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Sums travel, not the net shift: 12 points up and 12 back down give 24, although the
        // finger ends where it began. Horizontal movement does not count.
        dragDistance_ += std::fabs(touch->getDelta().y);
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(dragListener_, kDragListenerPriority);
}

// The limit itself is excluded: a drag of 19.5 points still counts as a press, one of exactly 20
// does not. Releases outside the button and other control events are refused as well.
bool OthersMenuInfoLayer::validatePush(engine::Control::EventType event) const {
    return event == engine::Control::EventType::TOUCH_UP_INSIDE && dragDistance_ < kMaxDragForPush;
}

// The selector is invoked on this layer, not on the doer, so it must name a method of this class.
void OthersMenuInfoLayer::transitionBy(engine::SEL_CallFunc selector) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (outroDoer_ != nullptr) {
        outroDoer_->outroWithCallback(this, selector);
    } else {
        (this->*selector)();
    }
}

// The page handlers from here to onUpdateNamePushed differ only in the transition method they pass
// on. A refused press makes no sound either.
void OthersMenuInfoLayer::onShopPushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToShop));
}
void OthersMenuInfoLayer::onVorlPushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToVorlEdit));
}
void OthersMenuInfoLayer::onRulesPushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToPolicy));
}
void OthersMenuInfoLayer::onRarePushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToDeposit));
}
void OthersMenuInfoLayer::onDataTransferPushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToDataTransfer));
}
void OthersMenuInfoLayer::onGratitudePushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToGratitude));
}
void OthersMenuInfoLayer::onOptionsPushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToPushNotification));
}
void OthersMenuInfoLayer::onUpdateNamePushed(engine::Ref*, engine::Control::EventType event) {
    if (validatePush(event)) transitionBy(callfunc_selector(OthersMenuInfoLayer::transitionToUpdateName));
}

// No outro and no scene change: the address goes to the platform, and the menu stays as it is.
void OthersMenuInfoLayer::onHelpPushed(engine::Ref*, engine::Control::EventType event) {
    if (!validatePush(event)) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    openURL_JNI(PageUrls::helpPages());
}

void OthersMenuInfoLayer::onSupportPushed(engine::Ref*, engine::Control::EventType event) {
    if (!validatePush(event)) return;
    const std::string address = supportFormAddress();
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    openURL_JNI(address);
}

// Bypasses transitionBy, so the outro doer is not asked for an outro before the title comes back.
void OthersMenuInfoLayer::onBackTitlePushed(engine::Ref*, engine::Control::EventType event) {
    if (!validatePush(event)) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    OpeningTitleLayer::backToOpeningTitle();
}

std::string OthersMenuInfoLayer::supportFormAddress() {
    // A 32-bit int takes at most 11 characters with its sign, so 16 bytes hold any id and the
    // terminator.
    char userId[16];
    // Pads on the left to nine characters: 1234567 gets two leading spaces, which become part of
    // the value and so need encoding below.
    std::snprintf(userId, sizeof userId, "%9d", kiv::SaveDataManager::getInstance()->getUserId());
    // Values are encoded one by one. An ampersand in a device name then cannot start a new
    // parameter, while the separators written here stay intact.
    return PageUrls::SUPPORT_FORM_BASE + "?user_id=" + percent_encode(userId) +
           "&device=" + percent_encode(AppPlatform::deviceName()) +
           "&device_os=" + percent_encode(AppPlatform::osVersionString()) +
           "&app_version=" + percent_encode(AppPlatform::versionString()) +
           "&apptype=" + percent_encode(AppPlatform::osString());
}

// The transition methods take no arguments so that they fit SEL_CallFunc and can be held back
// until an outro has ended.
void OthersMenuInfoLayer::transitionToShop() { kiv::transitionTo(LayoutNames::ShopMenuLayer); }
void OthersMenuInfoLayer::transitionToVorlEdit() { kiv::transitionTo(LayoutNames::EditVorlMenuLayer); }
void OthersMenuInfoLayer::transitionToPolicy() { kiv::transitionTo(LayoutNames::PolicyMenuLayer); }
void OthersMenuInfoLayer::transitionToDeposit() { kiv::transitionTo(LayoutNames::DepositLayer); }
void OthersMenuInfoLayer::transitionToDataTransfer() { kiv::transitionTo(LayoutNames::DataTransferLayer); }
void OthersMenuInfoLayer::transitionToGratitude() { kiv::transitionTo(LayoutNames::GratitudeLayer); }
// Opens the OptionLayer layout; the button behind it is the one handled by onOptionsPushed.
void OthersMenuInfoLayer::transitionToPushNotification() { kiv::transitionTo(LayoutNames::OptionLayer); }
void OthersMenuInfoLayer::transitionToUpdateName() { kiv::transitionTo(LayoutNames::UpdateNameLayer); }
