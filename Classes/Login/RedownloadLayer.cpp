/*
 * Asks the player twice before wiping the downloaded assets, then leads to the version check, or
 * back to the title on a cancel. The leaving buttons go through leaveWith, which stores the outro
 * name and passes the next step to outroWithCallback; animationWithCallback turns input off,
 * stores that step and starts the timeline. The animation manager, held as the layer's user
 * object, reports the end to completedAnimationSequenceNamed, which restores input and runs the
 * stored step. The first OK button only plays the confirmation intro, so it stores no step and
 * leaves input on.
 */
#include "Classes/Login/RedownloadLayer.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ControlButton.h"

namespace {

// This acts on the director's dispatcher, not on this layer alone: a switch-off without a later
// switch-on would leave the next scene without input too.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

RedownloadLayer* RedownloadLayer::create() { return engine::create<RedownloadLayer>(); }

bool RedownloadLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // Only these two buttons are kept as members; the confirmation buttons reach the layer through
    // their handlers alone.
    if (memberName == "okButton") return KIV_BIND_MEMBER_OF_KIND(okButton_, node, "okButton");
    if (memberName == "cancelButton") return KIV_BIND_MEMBER_OF_KIND(cancelButton_, node, "cancelButton");
    return false;
}

std::function<void(engine::Ref*)> RedownloadLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> RedownloadLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<RedownloadLayer>(this, name,
                                                {{"onOkPushed", &RedownloadLayer::onOkPushed},
                                                 {"onCancelPushed", &RedownloadLayer::onCancelPushed},
                                                 {"onConfirmOkPushed", &RedownloadLayer::onConfirmOkPushed},
                                                 {"onConfirmCancelPushed", &RedownloadLayer::onConfirmCancelPushed}});
}

void RedownloadLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(okButton_, "okButton");
    KIV_CHECK_LAYOUT_MEMBER(cancelButton_, "cancelButton");
}

// --- Buttons ----------------------------------------------------------------------------------

void RedownloadLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr) return;
    // As delegate the layer is also told when the intro ends; that name is no outro, so
    // completedAnimationSequenceNamed then returns early.
    manager->setDelegate(this);
    manager->runAnimationsForSequenceNamed(kConfirmIntro);
}

void RedownloadLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(kOutro, &RedownloadLayer::goToOpeningTitle);
}

void RedownloadLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(kConfirmOutro, &RedownloadLayer::goToOpeningTitle);
}

void RedownloadLayer::onConfirmOkPushed(engine::Ref*, engine::Control::EventType) {
    leaveWith(kConfirmOutro, &RedownloadLayer::goToDownloadLayer);
}

void RedownloadLayer::leaveWith(const char* timelineName, void (RedownloadLayer::*next)()) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Must be set before the call below, which passes on only the target and the step;
    // outroWithCallback reads the timeline name from this member.
    outroName_ = timelineName;
    // The cast turns a RedownloadLayer member into a pointer to a member of its base. Calling it
    // is well defined only because the target, this, really is a RedownloadLayer.
    outroWithCallback(this, static_cast<engine::SEL_CallFunc>(next));
}

// --- Timelines --------------------------------------------------------------------------------

void RedownloadLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    animationWithCallback(
        [target, selector] {
            if (target != nullptr && selector != nullptr) (target->*selector)();
        },
        outroName_);
}

void RedownloadLayer::animationWithCallback(std::function<void()> callback, const std::string& timelineName) {
    // Input goes off first, so that a second tap cannot start another outro or replace the stored
    // step.
    setInputEnabled(false);
    // Stored before the timeline is looked up, because the fallback below completes at once and
    // already needs it.
    outroCallback_ = std::move(callback);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    const bool playing = manager != nullptr && manager->hasSequence(timelineName);
    if (playing) {
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(timelineName);
    } else {
        // A layout without the timeline must not leave the screen frozen with input off.
        completedAnimationSequenceNamed(timelineName);
    }
}

void RedownloadLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Comes before the name test, so input returns whichever timeline has ended.
    setInputEnabled(true);
    if (name != kOutro && name != kConfirmOutro) return;
    // The layer stops being the delegate before the step changes the scene, so the manager does
    // not report to it afterwards.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    // Run through a local copy, so the function stays alive even if the step overwrites
    // outroCallback_ or destroys the layer.
    const std::function<void()> callback = outroCallback_;
    if (callback) callback();
}

// --- Ways out ---------------------------------------------------------------------------------

void RedownloadLayer::goToOpeningTitle() { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }

void RedownloadLayer::goToDownloadLayer() {
    // Reset before the removal, so that even a partly failed one leads to a new download: with a
    // latest version of 12, say, the version check finds 0 != 12 and opens the asset download.
    QVDownloadManager::getInstance()->saveAssetVersion(0);
    removeDownloadedAssets();
    kiv::transitionTo(LayoutNames::VersionCheckLayer);
}

void RedownloadLayer::removeDownloadedAssets() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    for (const char* folder : kRemovedFolders) {
        // Plain concatenation relies on the writable path ending in a slash. A failed removal is
        // only logged, and the loop goes on to the next folder.
        const bool removed = files->removeDirectory(writable + folder);
        QVLogger::log(QVLogger::Debug, "%s:%d remove %s: %s", __PRETTY_FUNCTION__, __LINE__, folder,
                      removed ? "removed" : "failed");
    }
    const bool removed = files->removeFile(writable + kWordListFile);
    QVLogger::log(QVLogger::Debug, "%s:%d remove %s: %s", __PRETTY_FUNCTION__, __LINE__, kWordListFile,
                  removed ? "removed" : "failed");
}
