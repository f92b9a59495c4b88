/*
 * Drives a screen header with a title, a back or guide button, and intro and outro timelines.
 * Loading binds the members and resolves the button handlers, and onNodeLoaded relies on both
 * having happened. Either button ends in callBack, which plays a sound and calls the member
 * function set by the header's user. The timelines run on the animation manager held as the node's
 * user object.
 */
#include "Classes/TitleHeader.h"

#include "Classes/FontNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/TTFConfig.h"

namespace {

constexpr const char* kPushSound = "se/se_no.mp3";
const engine::Size kTitleShadowOffset(2.8f, -2.8f);
const engine::Color4B kTitleShadowColor(0, 0, 0, 81);

}  // namespace

TitleHeader* TitleHeader::create() { return engine::create<TitleHeader>(); }

void TitleHeader::setTitle(const std::string& title) {
    if (titleLabel_ != nullptr) titleLabel_->setString(title);
}

void TitleHeader::setFontSize(float size) {
    // The whole font configuration is replaced, so a font chosen in the layout gives way to
    // MENU_ITEM_FONT.
    if (titleLabel_ != nullptr) titleLabel_->setTTFConfig(engine::TTFConfig(FontNames::MENU_ITEM_FONT, size, 0));
}

void TitleHeader::setEnabled(bool enabled) {
    // The guide button is not kept as a member, so in that variant this call has no effect on it.
    if (backButton_ != nullptr) backButton_->setEnabled(enabled);
}

void TitleHeader::intro() { runTimeline("Intro"); }

void TitleHeader::outro() { runTimeline("Outro"); }

void TitleHeader::runTimeline(const std::string& name) {
    // A header without an animation manager skips its timelines silently; callers get no word of
    // that, nor of a timeline's end.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

void TitleHeader::onBackPushed(engine::Ref*, engine::Control::EventType) { callBack(); }

void TitleHeader::onGuideButtonPushed(engine::Ref*) { callBack(); }

void TitleHeader::callBack() {
    kiv::playSoundEffect(kPushSound, false);
    // The selector is a pointer to member, so it needs a target to be called on; with either one
    // unset, a press only makes the sound. The call stays last, so nothing here touches the header
    // after a callback that removes it.
    if (callbackTarget != nullptr && callbackSelector != nullptr) (callbackTarget->*callbackSelector)();
}

bool TitleHeader::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "titleLabel") return (titleLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "backButton") return (backButton_ = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    return false;
}

std::function<void(engine::Ref*)> TitleHeader::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this || name != "onGuideButtonPushed") return {};
    // Resolving this name is the only sign that the layout is the guide variant. It must happen
    // before onNodeLoaded, which otherwise checks for a back button.
    hasGuideButton_ = true;
    return [this](engine::Ref* sender) { onGuideButtonPushed(sender); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> TitleHeader::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onBackPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onBackPushed(sender, event); };
}

void TitleHeader::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(titleLabel_, "titleLabel");
    // The guide variant of the header has a guide button in place of the back button.
    if (!hasGuideButton_) KIV_CHECK_LAYOUT_MEMBER(backButton_, "backButton");
    kiv::setShadow(titleLabel_, kTitleShadowOffset, kTitleShadowColor);
}
