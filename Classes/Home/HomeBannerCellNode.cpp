/*
 * Turns one BannerProperty into a picture and a tap action. setBannerProperty() fills the cell,
 * and may do so many times because the table reuses cells; getTapActionType() then derives the
 * action from the stored strings, so no separate state can disagree with them. The table view asks
 * isTapBanner() whether a touch counts, and calls transitionToBannerPage() or launchOtherApp(),
 * each of which returns at once unless the action is its own. The sprite comes from the layout, so
 * code that uses it first checks for null.
 */
#include "Classes/Home/HomeBannerCellNode.h"

#include "Classes/AppPlatform.h"
#include "Classes/Campaign/EventDescriptionLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Home/WhiteList.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/HomeBannerCellNode";

}  // namespace

HomeBannerCellNode* HomeBannerCellNode::create() { return engine::create<HomeBannerCellNode>(); }

bool HomeBannerCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "banner") return false;
    return kiv::assignMember(banner_, node);
}

void HomeBannerCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, banner_, "banner");
}

// The first address wins over a screen: a banner with both url1_ and transitionTarget_ set is
// OtherApp, and its screen is never opened. url2_ alone gives None, as it is only a fallback.
HomeBannerCellNode::TapActionType HomeBannerCellNode::getTapActionType() const {
    if (!url1_.empty()) return OtherApp;
    if (!transitionTarget_.empty()) return Transition;
    return None;
}

void HomeBannerCellNode::setBannerProperty(BannerProperty property) {
    // A reused cell may still be enlarged from its previous banner, so the focus goes before the
    // new content arrives.
    setBannerFocus(false);
    transitionTarget_ = std::move(property.transitionTo);
    setBannerSpliteFrame(property.imagePath);
    url1_ = std::move(property.url1);
    url2_ = std::move(property.url2);
    eventInformation_ = std::move(property.eventInformation);
}

void HomeBannerCellNode::setBannerSpliteFrame(const std::string& imagePath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = imagePath.empty() ? "" : files->fullPathForFilename(imagePath);
    // An empty path, an unresolved name and a missing file all end at the same fallback picture.
    // If even that yields no frame, the sprite keeps the picture it had.
    if (path.empty() || !files->isFileExist(path)) path = kUnknownBanner;
    if (banner_ == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(path)) banner_->setSpriteFrame(frame);
}

void HomeBannerCellNode::setBannerFocus(bool focus) {
    if (focus == focus_) return;
    focus_ = focus;
    if (banner_ != nullptr) banner_->setScale(focus ? kFocusScale : 1.0f);
}

void HomeBannerCellNode::setOpacityZero() {
    if (banner_ != nullptr) banner_->setOpacity(0);
}

void HomeBannerCellNode::doFadeIn() {
    if (banner_ != nullptr) banner_->runAction(engine::FadeIn::create(kFadeInSeconds));
}

bool HomeBannerCellNode::isTapBanner(const engine::Vec2& location) const {
    if (!hasTapAction() || banner_ == nullptr) return false;
    return banner_->getBoundingBox().containsPoint(convertToNodeSpace(location));
}

bool HomeBannerCellNode::isPermittedTransitionPath(const std::string& path) { return WhiteList::contains(path); }

// --- Acting on a tap ----------------------------------------------------------------------------

void HomeBannerCellNode::transitionToBannerPage() {
    if (getTapActionType() != Transition) return;
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, transitionTarget_.c_str());
    if (transitionTarget_ == LayoutNames::DungeonSpecialAreaSelectLayer) {
        // With the box over its size the player gets the box-is-full screen in place of the area
        // selection, as in HomeLayer::transitionToDungeon().
        kiv::transitionTo(DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer
                                                                               : transitionTarget_);
    } else if (transitionTarget_ == LayoutNames::EventDescriptionLayer) {
        transitionToEventDescriptionPage();
    } else {
        kiv::transitionTo(transitionTarget_);
    }
}

void HomeBannerCellNode::transitionToEventDescriptionPage() {
    EventDescriptionLayer* page = EventDescriptionLayer::createEventDescriptionLayer(eventInformation_);
    // The scene is made only once there is a page to put in it; if either is missing the current
    // scene stays.
    QVScene* scene = page != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no event page", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    scene->addChild(page);
    engine::Director::getInstance()->replaceScene(scene);
}

void HomeBannerCellNode::launchOtherApp() {
    if (getTapActionType() != OtherApp) return;
    // The second address is opened both when the application is absent and when it is installed
    // but fails to launch.
    if (AppPlatform::isAppInstalled(url1_) && AppPlatform::launchInstalledApp(url1_)) return;
    if (!url2_.empty()) engine::Application::getInstance()->openURL(url2_);
}
