/*
 * Binds the layout's label and buttons to the ban screen by name, then fills in the id once the
 * layout has loaded. The label must be bound before onNodeLoaded runs, since that is where its
 * text is set. Both buttons play the same sound; one opens a web page, the other leaves for the
 * title screen.
 */
#include "Classes/UserbanLayer.h"

#include <cstdio>

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/PageUrls.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/platform/Application.h"
#include "engine/ui/Label.h"

namespace {

// An id of 0 counts as not known. Other ids are right-aligned to nine places, so 4242 gets five
// leading spaces; a longer id is printed in full.
std::string userIdText(int userId) {
    if (userId == 0) return "ID：UNKNOW";
    char text[32];
    std::snprintf(text, sizeof text, "ID：%9d", userId);
    return text;
}

}  // namespace

UserbanLayer* UserbanLayer::create() { return engine::create<UserbanLayer>(); }

bool UserbanLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // A node of another type casts to null, so the assignment is reported as not handled.
    if (memberName == "idText") return (idText_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> UserbanLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onFAQPushed") {
        // The handler captures this, so it must not be called after the layer is gone.
        return [this](engine::Ref* sender, engine::Control::EventType event) { onFAQPushed(sender, event); };
    }
    if (name == "onOKPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onOkPushed(sender, event); };
    }
    return {};
}

void UserbanLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(idText_, "idText");
    if (idText_ != nullptr) idText_->setString(userIdText(kiv::SaveDataManager::getInstance()->getUserId()));
}

void UserbanLayer::onFAQPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    engine::Application::getInstance()->openURL(PageUrls::SUPPORT_FORM_BASE);
}

void UserbanLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The callback captures nothing, so it does not depend on this layer's state when the
    // animation ends.
    animationWithCallback([] { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }, kOutroTimeline);
}
