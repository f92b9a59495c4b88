/*
 * Runs the waiting screen between the title and the login or tutorial. Loading the layout binds
 * the members, swaps the bar sprite for a progress timer and builds the looping pager; onEnter()
 * then either shows the space notice or starts the download and a timed poll. The poll is what
 * moves the bar and ends the screen, through proceedToNextLayer() on success or a popup on
 * failure. The pager runs independently of the download and reports back through onScrollTo(),
 * which moves the dot.
 */
#include "Classes/Login/AssetDownloadLayer.h"

#include <cstdio>

#include "Classes/AppPlatform.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/AssetDownloadPagingContentNode.h"
#include "Classes/PagingLoopLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

struct Tip {
    const char* image;
    const char* title;
};

// The order counts: the tip at index i is marked by the layout's dot "page" followed by i + 1. The
// size is fixed by kTipCount, so a missing row would leave null texts rather than shorten the
// table.
constexpr Tip kTips[AssetDownloadLayer::kTipCount] = {
    {"download_explanation_1.png", "4人で協力バトル！"},
    {"download_explanation_2.png", "ルーレットアクション！"},
    {"download_explanation_3.png", "共鳴でユニットのステータスアップ"},
    {"download_explanation_4.png", "強力な連携スキル！"},
    {"download_explanation_5.png", "エールで仲間のステータスアップ！"},
    {"download_explanation_6.png", "ヴォールでコミュニケーション！"},
    {"download_explanation_7.png", "ユニットタイプを使い分けよう！"},
    {"download_explanation_8.png", "強化合成のコツ！"},
    {"download_explanation_9.png", "進化素材は曜日限定ステージで！"},
    {"download_explanation_10.png", "施設を強化しよう!"},
};

constexpr const char* kTipImageFolder = "OpeningCCB/Images/";
constexpr float kPagingBaseDrop = 9;

}  // namespace

AssetDownloadLayer* AssetDownloadLayer::create() { return engine::create<AssetDownloadLayer>(); }

engine::Dictionary* AssetDownloadLayer::getTips(int index) {
    if (index < 0 || index >= kTipCount) return nullptr;
    engine::Dictionary* tip = engine::Dictionary::create();
    tip->set(engine::String::create(kTips[index].image), "image");
    tip->set(engine::String::create(kTips[index].title), "title");
    return tip;
}

// The pager has two more pages than there are tips, so pages 1 to 10 show tips 0 to 9 and the end
// pages repeat the tip from the opposite end. The page must lie within 0 to kPageCount - 1, as the
// result is used to index kTips unchecked.
int AssetDownloadLayer::getTargetIdx(int page) {
    if (page == 0) return kTipCount - 1;
    if (page == kPageCount - 1) return 0;
    return page - 1;
}

// --- Layout -----------------------------------------------------------------------------------

bool AssetDownloadLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // The two plain nodes accept any kind of node and report false for a null one. The typed
    // members report true even when the node is refused, because the name has been recognised; the
    // field then stays null, and the rest of the class tests for that before use.
    if (target != this) return false;
    if (memberName == "pagingNode") return (pagingNode_ = node) != nullptr;
    if (memberName == "percentageLabel") return KIV_BIND_MEMBER_OF_KIND(percentageLabel_, node, "percentageLabel");
    if (memberName == "progressBar") return KIV_BIND_MEMBER_OF_KIND(progressBar_, node, "progressBar");
    if (memberName == "pagingBase") return KIV_BIND_MEMBER_OF_KIND(pagingBase_, node, "pagingBase");
    if (memberName == "base") return KIV_BIND_MEMBER_OF_KIND(base_, node, "base");
    if (memberName == "noSpacePopup") return (noSpacePopup_ = node) != nullptr;
    // Layout names count from 1 and the array from 0, so "page1" goes to dots_[0] and "page10" to
    // dots_[9].
    for (int i = 0; i < kTipCount; ++i) {
        if (memberName == "page" + std::to_string(i + 1)) return KIV_BIND_MEMBER_OF_KIND(dots_[i], node, "page%d");
    }
    return false;
}

std::function<void(engine::Ref*)> AssetDownloadLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> AssetDownloadLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<AssetDownloadLayer>(this, name,
                                                   {{"onLPushed", &AssetDownloadLayer::onLPushed},
                                                    {"onRPushed", &AssetDownloadLayer::onRPushed},
                                                    {"onNoSpaceConfirmPushed", &AssetDownloadLayer::onNoSpaceConfirmPushed}});
}

void AssetDownloadLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(pagingNode_, "pagingNode");
    KIV_CHECK_LAYOUT_MEMBER(percentageLabel_, "percentageLabel");
    KIV_CHECK_LAYOUT_MEMBER(progressBar_, "progressBar");
    KIV_CHECK_LAYOUT_MEMBER(pagingBase_, "pagingBase");
    KIV_CHECK_LAYOUT_MEMBER(base_, "base");
    KIV_CHECK_LAYOUT_MEMBER(noSpacePopup_, "noSpacePopup");
    for (int i = 0; i < kTipCount; ++i) {
        KIV_CHECK_LAYOUT_MEMBER(dots_[i], ("page" + std::to_string(i + 1)).c_str());
    }
    // The timer has to exist before the first update, since updateProgressBar() returns at once
    // without one.
    progressTimer_ = kiv::convertSpriteToProgressBar(progressBar_);
    updateProgressBar(0);
    // Keeps a repeated load notification from building a second pager.
    if (pager_ == nullptr) buildPager();
    placePagingBase();
}

void AssetDownloadLayer::buildPager() {
    pager_ = PagingLoopLayer::create();
    if (pager_ == nullptr) return;
    pager_->setName("pager");
    pager_->setDelegate(this);
    if (pagingNode_ != nullptr) pagingNode_->addChild(pager_, -1);
    engine::Array* pages = engine::Array::create();
    // Builds twelve pages showing tips 9, 0, 1, ... 9, 0, so that scrolling past either end lands
    // on a copy of the tip that comes next in the loop.
    for (int page = 0; page < kPageCount; ++page) {
        auto* content = dynamic_cast<AssetDownloadPagingContentNode*>(
            kiv::createNodeFromCCB(LayoutNames::AssetDownloadPagingContentNode));
        if (content == nullptr) continue;
        const Tip& tip = kTips[getTargetIdx(page)];
        content->setTitle(tip.title);
        content->setImage(std::string(kTipImageFolder) + tip.image);
        pages->add(content);
    }
    showDot(0);
    pager_->setLayers(pages);
    // Page 1 is the first tip, matching the dot lit above; page 0 is the copy of the last tip.
    pager_->jumpTo(1);
    pager_->setPagingControlVisible(false);
}

// Centres the strip in the gap between the top of the base and the bottom of the pager, then
// lowers it by kPagingBaseDrop. The sums take base_'s position as its bottom edge and
// pagingNode_'s as its middle. With a base top of 100 and a pager at 400 that is 300 high, the
// bottom is 250 and the strip goes to 175 - 9 = 166.
void AssetDownloadLayer::placePagingBase() {
    if (pagingBase_ == nullptr || base_ == nullptr || pagingNode_ == nullptr) return;
    const float baseTop = base_->getPositionY() + base_->getContentSize().height;
    const float pagerBottom = pagingNode_->getPositionY() - pagingNode_->getContentSize().height / 2;
    pagingBase_->setPositionY((baseTop + pagerBottom) / 2 - kPagingBaseDrop);
}

// Hides every dot before lighting one, so at most one shows; an index outside the tips leaves them
// all dark.
void AssetDownloadLayer::showDot(int tip) {
    for (engine::Sprite* dot : dots_) {
        if (dot != nullptr) dot->setVisible(false);
    }
    if (tip >= 0 && tip < kTipCount && dots_[tip] != nullptr) dots_[tip]->setVisible(true);
}

// --- Download ---------------------------------------------------------------------------------

void AssetDownloadLayer::onEnter() {
    engine::Layer::onEnter();
    const unsigned long long freeMegabytes = AppPlatform::freeDiskspaceInMegs();
    QVLogger::log(QVLogger::Debug, "%s:%d free %llu MiB", __PRETTY_FUNCTION__, __LINE__, freeMegabytes);
    // Returning here means that neither the download nor the poll starts, so the notice's confirm
    // button, which leads to the title, is the way on. Touch paging is turned off while the notice
    // is up.
    if (freeMegabytes < kRequiredFreeMegabytes) {
        if (noSpacePopup_ != nullptr) noSpacePopup_->setVisible(true);
        if (pager_ != nullptr) pager_->setTouchEnabled(false);
        return;
    }
    QVDownloadManager::getInstance()->startDownload();
    // The manager's state is polled, not pushed: progress, failure and completion are all read in
    // checkDownloadProgress().
    schedule(schedule_selector(AssetDownloadLayer::checkDownloadProgress), kPollSeconds);
}

void AssetDownloadLayer::checkDownloadProgress(float) {
    QVDownloadManager* downloads = QVDownloadManager::getInstance();
    // Updated before the state is tested, so that the last progress value reaches the bar even on
    // the poll that ends the screen.
    updateProgressBar(downloads->getProgress());
    if (downloads->isFailed()) {
        // Stopping the poll first keeps the next tick from finding the same failure and stacking
        // another popup. This layer is the popup's delegate, so its button arrives in
        // onPopupButtonPushed().
        unschedule(schedule_selector(AssetDownloadLayer::checkDownloadProgress));
        if (PopupLayer* popup = PopupLayer::create(this, kFailedTitle, kFailedBody)) {
            addChild(popup, QVLayer::kTopmostZOrder);
        }
    } else if (downloads->isCompleted()) {
        // Stopped so that the version is saved and the scene changed only once.
        unschedule(schedule_selector(AssetDownloadLayer::checkDownloadProgress));
        proceedToNextLayer();
    }
}

// The percentage runs from 0 to 100. A value not above the one shown is dropped for bar and label
// alike, so the two stay in step: after 42.5, which reads "42.50%", a report of 40 changes
// nothing.
void AssetDownloadLayer::updateProgressBar(float percent) {
    if (progressTimer_ == nullptr || percent <= progressTimer_->getPercentage()) return;
    progressTimer_->setPercentage(percent);
    if (percentageLabel_ == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    percentageLabel_->setString(text);
}

// Reached only once the manager reports completion, so the failure path never records the version
// here. The version is saved before the old assets are removed. A player with a stored account id
// goes to the login, and an empty id means there is no account yet, so the tutorial starts.
void AssetDownloadLayer::proceedToNextLayer() {
    QVDownloadManager* downloads = QVDownloadManager::getInstance();
    downloads->saveAssetVersion(downloads->assetVersion);
    QVDownloadManager::removeTemporaryOldAssets();
    if (!kiv::SaveDataManager::getInstance()->getAccountId().empty()) {
        kiv::transitionTo(LayoutNames::LoginLayer);
    } else {
        TutorialManager::startTutorial();
    }
}

// --- Pager and buttons ------------------------------------------------------------------------

void AssetDownloadLayer::onScrollTo(int pageIndex) { showDot(getTargetIdx(pageIndex)); }

// Tapping a tip does nothing; only scrolling matters to this screen.
void AssetDownloadLayer::onTouchPagingLayer(int, PagingContentLayer*, int) {}

void AssetDownloadLayer::onLPushed(engine::Ref*, engine::Control::EventType) {
    // The pager is null if its creation failed in buildPager(), hence the test in both arrow
    // handlers.
    if (pager_ != nullptr) pager_->pageTo1Prev();
}

void AssetDownloadLayer::onRPushed(engine::Ref*, engine::Control::EventType) {
    if (pager_ != nullptr) pager_->pageTo1Next();
}

void AssetDownloadLayer::onNoSpaceConfirmPushed(engine::Ref*, engine::Control::EventType) { goToTitle(); }

// The button index can be ignored because the failure popup offers only the way back to the title.
void AssetDownloadLayer::onPopupButtonPushed(PopupLayer*, int) { goToTitle(); }

void AssetDownloadLayer::goToTitle() { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }
