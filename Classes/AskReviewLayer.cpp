/*
 * Decides whether the player is due to be asked for a store review, and runs the screen that asks.
 * create(nextCCB) has the layout read into a node and only then stores the destination; while the
 * layout is read, members and button handlers are bound by name, and onNodeLoaded relies on those
 * members. The "no more" flag lives in SaveDataManager under the application version string, so
 * the permission check, the checkmark and both buttons that change it share one saved state, and a
 * new version starts with its own flag. Closing and the back key both leave through
 * finishWithOutro.
 */
#include "Classes/AskReviewLayer.h"

#include <algorithm>
#include <cstdint>

#include "Classes/AppPlatform.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "レビュー投稿のおねがい";

// Without a player no stage counts as cleared, so the request is withheld.
bool hasClearedStage(const Player* player, int stageId) {
    if (player == nullptr) return false;
    const std::vector<int>& cleared = player->clearedStageIds;
    return std::find(cleared.begin(), cleared.end(), stageId) != cleared.end();
}

}  // namespace

// The three conditions are tested in turn and the first that fails ends the check, with a log line
// telling which one it was.
bool AskReviewLayer::isReviewPermitted() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::string version = AppPlatform::versionString();
    if (settings->getNoMoreReview(version)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no more review", __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    // The wait depends on whether the running version is the one first installed. With 300000
    // seconds elapsed, a first install is refused (300000 < 1209600), while an updated one passes
    // (300000 >= 259200).
    const long required =
        version == settings->getFirstInstallVersion() ? kFirstVersionPlaySeconds : kUpdatedVersionPlaySeconds;
    const std::int64_t installedAt = settings->getInstallDate(version);
    // Counted from the install date of this version, not of the application, so an update restarts
    // the wait. An install date later than the current time gives a negative value, which is
    // refused below.
    const long elapsed = static_cast<long>(engine::clock::nowUnixSeconds() - installedAt);
    QVLogger::log(QVLogger::Debug, "%s:%d %ld", __PRETTY_FUNCTION__, __LINE__, elapsed);
    if (elapsed < required) {
        QVLogger::log(QVLogger::Debug, "%s:%d your play time is not enought to review.", __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    if (hasClearedStage(DataManager::getInstance()->getPlayer(), settings->getReviewConditionStageId())) return true;
    QVLogger::log(QVLogger::Debug, "%s:%d required stage not cleared", __PRETTY_FUNCTION__, __LINE__);
    return false;
}

AskReviewLayer* AskReviewLayer::create(const std::string& nextCCB) {
    // The cast also gives null when the root of the layout is of another class, so callers must
    // check the result in both cases.
    auto* screen = dynamic_cast<AskReviewLayer*>(kiv::createNodeFromCCB(LayoutNames::AskReviewLayer));
    if (screen == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no review prompt", __PRETTY_FUNCTION__, __LINE__);
        return nullptr;
    }
    screen->nextCCB_ = nextCCB;
    return screen;
}

AskReviewLayer* AskReviewLayer::create() { return engine::create<AskReviewLayer>(); }

std::string AskReviewLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding -----------------------------------------------------------------------------

bool AskReviewLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // Only names aimed at this layer are bound. A node of an unexpected type leaves the member
    // null and answers false, just as an unknown name does.
    if (target != this) return false;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "mainStatusBar") return (mainStatusBar_ = dynamic_cast<MainStatusBar*>(node)) != nullptr;
    if (memberName == "nomore") return (nomoreButton_ = dynamic_cast<engine::MenuItemImage*>(node)) != nullptr;
    if (memberName == "checkmark") return (checkmark_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

std::function<void(engine::Ref*)> AskReviewLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const std::string& name) {
    // The handlers capture a bare this, so they are usable only while the layer exists.
    if (target != this) return {};
    if (name == "onClosePushed") return [this](engine::Ref* sender) { onClosePushed(sender); };
    if (name == "onReviewPushed") return [this](engine::Ref* sender) { onReviewPushed(sender); };
    if (name == "onNomorePushed") return [this](engine::Ref* sender) { onNomorePushed(sender); };
    return {};
}

void AskReviewLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER(mainStatusBar_, "mainStatusBar");
    KIV_CHECK_LAYOUT_MEMBER(nomoreButton_, "nomore");
    KIV_CHECK_LAYOUT_MEMBER(checkmark_, "checkmark");
    // The members are tested again because a layout may lack one; the screen then works without
    // that part.
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(false);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    showCheckmark(kiv::SaveDataManager::getInstance()->getNoMoreReview(AppPlatform::versionString()));
}

void AskReviewLayer::registerBackKeyListener() {
    // Shares the exit of the close button, so the sound, the outro and the destination stay the
    // same for both.
    pushBackKeyListener([this] { finishWithOutro(); });
}

// --- Buttons ------------------------------------------------------------------------------------

void AskReviewLayer::onReviewPushed(engine::Ref*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Saved before the review page opens, so this version counts as answered whether or not the
    // player writes a review. The layer stays open until it is closed.
    kiv::SaveDataManager::getInstance()->setNoMoreReview(AppPlatform::versionString(), true);
    showCheckmark(true);
    AppPlatform::openReviewPage();
}

void AskReviewLayer::onNomorePushed(engine::Ref*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::string version = AppPlatform::versionString();
    // Each press inverts the saved flag: false becomes true and shows the checkmark, and the next
    // press undoes both.
    const bool noMore = !settings->getNoMoreReview(version);
    settings->setNoMoreReview(version, noMore);
    showCheckmark(noMore);
}

void AskReviewLayer::onClosePushed(engine::Ref*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    finishWithOutro();
}

void AskReviewLayer::finishWithOutro() {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The move to the next screen is passed as the outro's callback rather than called here, so
    // that it does not cut the animation short.
    outroWithCallback(this, callfunc_selector(AskReviewLayer::transitionToNext));
}

void AskReviewLayer::transitionToNext() {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, nextCCB_.c_str());
    kiv::transitionTo(nextCCB_);
}

// Changes the display only; callers save the flag themselves, so a missing sprite does not affect
// what is stored.
void AskReviewLayer::showCheckmark(bool shown) {
    if (checkmark_ != nullptr) checkmark_->setVisible(shown);
}
