/*
 * Sends the version check on entering and picks the next step of the boot from its answer. Status
 * 1 leads to a comparison of the installed and the latest asset version: a difference opens the
 * asset download, a match goes on to the login or, without a saved account id, to the tutorial. A
 * failure shows a popup and records its kind in popupKind_, which decides whether a button push
 * also opens the store before the return to the title.
 */
#include "Classes/Login/VersionCheckLayer.h"

#include "Classes/API/VersionCheck.h"
#include "Classes/AppPlatform.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kNewVersionTitle = "新しいバージョンがあります";
constexpr const char* kNewVersionBody = "AppStoreでアップデートを行ってください";

}  // namespace

VersionCheckLayer* VersionCheckLayer::create() { return engine::create<VersionCheckLayer>(); }

bool VersionCheckLayer::init() {
    if (!QVLayer::init()) return false;
    versionCheck_ = new HomeApi::VersionCheck(this);
    return true;
}

VersionCheckLayer::~VersionCheckLayer() {
    // Null when init failed before the request was made.
    if (versionCheck_ == nullptr) return;
    // Detached first, so a request that is still held elsewhere cannot report to a destroyed
    // layer.
    versionCheck_->setDelegate(nullptr);
    versionCheck_->release();
}

bool VersionCheckLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target != this || memberName != "infoLabel") return false;
    return KIV_BIND_MEMBER_OF_KIND(infoLabel_, node, "infoLabel");
}

void VersionCheckLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(infoLabel_, "infoLabel");
}

void VersionCheckLayer::onEnter() {
    QVLayer::onEnter();
    // Put up before the request goes out, so that even an immediate failure finds an indicator to
    // remove.
    addActivityIndicator(false, true);
    versionCheck_->sendRequest();
}

void VersionCheckLayer::requestCompleted(HomeApiAccessor*, int status) {
    // The endpoint reports only its success here.
    if (status == 1) versionCheckSucceeded();
}

void VersionCheckLayer::versionCheckSucceeded() {
    const int installed = QVDownloadManager::loadAssetVersion();
    // Read from the shared instance, so this has to happen before deleteInstance() below.
    const int latest = QVDownloadManager::getInstance()->assetVersion;
    QVLogger::log(QVLogger::Debug, "%s:%d installed=%d latest=%d", __PRETTY_FUNCTION__, __LINE__, installed, latest);
    // Tests for a difference, not for age: installed 7 against latest 5 downloads just as 0
    // against 5 does.
    if (installed != latest) {
        kiv::transitionTo(LayoutNames::AssetDownloadLayer);
        return;
    }
    // Nothing to download in this launch.
    QVDownloadManager::deleteInstance();
    transitionToNextScene();
}

void VersionCheckLayer::transitionToNextScene() {
    if (!kiv::SaveDataManager::getInstance()->getAccountId().empty()) {
        kiv::transitionTo(LayoutNames::LoginLayer);
    } else {
        TutorialManager::startTutorial();
    }
}

void VersionCheckLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    if (code == kOutdatedClientStatus) {
        // Set before the popup is added, since onPopupButtonPushed ignores its arguments and tells
        // the two popups apart by this value alone.
        popupKind_ = kNewVersionPopup;
        addPopupLayerAsChild(this, kNewVersionTitle, kNewVersionBody, kPopupTagDefault);
    } else {
        popupKind_ = kConnectionErrorPopup;
        addConnectionErrorPopupAsChild(this, accessor);
    }
}

void VersionCheckLayer::onPopupButtonPushed(PopupLayer*, int) {
    if (popupKind_ == kNewVersionPopup) AppPlatform::launchStore();
    kiv::transitionTo(LayoutNames::OpeningTitleLayer);
}
