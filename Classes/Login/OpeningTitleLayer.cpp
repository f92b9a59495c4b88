/*
 * Runs the title screen, from binding its layout to leaving it. While the layout is read, the
 * labels and buttons are bound and the button handlers resolved by name; onNodeLoaded then checks
 * the members, fills the labels and starts the music. A tap on either button turns both off, plays
 * a sound and moves on to the version check or the re-download screen. Members stay null when the
 * layout does not supply them, so the code that uses them tests first.
 */
#include "Classes/Login/OpeningTitleLayer.h"

#include <cstdio>

#include "Classes/AppPlatform.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr float kBackFadeSeconds = 0.3f;
const engine::Size kShadowOffset(2.8f, -2.8f);
// The last value is the alpha: 81 of 255 gives black at about 32 % opacity.
const engine::Color4B kShadowColor(0, 0, 0, 81);

}  // namespace

OpeningTitleLayer* OpeningTitleLayer::create() { return engine::create<OpeningTitleLayer>(); }

void OpeningTitleLayer::backToOpeningTitle() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    QVScene* scene = kiv::sceneHolding(kiv::createNodeFromCCB(LayoutNames::OpeningTitleLayer), LayoutNames::OpeningTitleLayer);
    // Without a scene the running one stays on screen.
    if (scene != nullptr) engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kBackFadeSeconds, scene));
}

bool OpeningTitleLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "versionLabel") return KIV_BIND_MEMBER_OF_KIND(versionLabel_, node, "versionLabel");
    if (memberName == "userIdLabel") return KIV_BIND_MEMBER_OF_KIND(userIdLabel_, node, "userIdLabel");
    if (memberName == "nextButton") return KIV_BIND_MEMBER_OF_KIND(nextButton_, node, "nextButton");
    if (memberName == "redownloadButton") return KIV_BIND_MEMBER_OF_KIND(redownloadButton_, node, "redownloadButton");
    return false;
}

std::function<void(engine::Ref*)> OpeningTitleLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> OpeningTitleLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // The strings must match the handler names in the layout, so renaming one means changing both
    // places.
    return kiv::controlHandler<OpeningTitleLayer>(this, name,
                                                  {{"onNextPushed", &OpeningTitleLayer::onNextPushed},
                                                   {"onRedownloadPushed", &OpeningTitleLayer::onRedownloadPushed}});
}

// The labels can be filled only now, as they are null until onAssignMember has bound them.
void OpeningTitleLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(versionLabel_, "versionLabel");
    KIV_CHECK_LAYOUT_MEMBER(userIdLabel_, "userIdLabel");
    KIV_CHECK_LAYOUT_MEMBER(nextButton_, "nextButton");
    KIV_CHECK_LAYOUT_MEMBER(redownloadButton_, "redownloadButton");
    showVersion();
    showUserId();
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
}

void OpeningTitleLayer::showVersion() {
    if (versionLabel_ == nullptr) return;
    versionLabel_->setString("Ver." + AppPlatform::versionString());
    kiv::setShadow(versionLabel_, kShadowOffset, kShadowColor);
}

void OpeningTitleLayer::showUserId() {
    if (userIdLabel_ == nullptr) return;
    const int userId = kiv::SaveDataManager::getInstance()->getUserId();
    // An id of 0 counts as no saved user: the label is hidden and its text left as it was.
    if (userId == 0) {
        userIdLabel_->setVisible(false);
        return;
    }
    char text[32];
    // The number is padded with spaces to nine characters, so 1234 gives "ID:     1234". The
    // longest int takes 11 characters, 14 with the prefix, which fits the buffer with its
    // terminator.
    std::snprintf(text, sizeof text, "ID:%9d", userId);
    userIdLabel_->setString(text);
    kiv::setShadow(userIdLabel_, kShadowOffset, kShadowColor);
    // Shown explicitly, so the label appears even when it was hidden before.
    userIdLabel_->setVisible(true);
}

// Both handlers call this first, so a second tap on either button cannot start another transition
// while the first is under way.
void OpeningTitleLayer::disableButtons() {
    if (nextButton_ != nullptr) nextButton_->setEnabled(false);
    if (redownloadButton_ != nullptr) redownloadButton_->setEnabled(false);
}

void OpeningTitleLayer::onNextPushed(engine::Ref*, engine::Control::EventType) {
    disableButtons();
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(LayoutNames::VersionCheckLayer);
}

void OpeningTitleLayer::onRedownloadPushed(engine::Ref*, engine::Control::EventType) {
    disableButtons();
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(LayoutNames::RedownloadLayer);
}
