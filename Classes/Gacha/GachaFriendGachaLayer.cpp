/*
 * Drives the screen where friend points are spent on draws. Once the layout has bound its members,
 * showCounts chooses the visible buttons and labels from the point balance and the state of the
 * unit box. A draw button fixes quantity_, plays the outro and then lets doGacha send the request,
 * whose answer arrives in requestCompleted or requestFailed. Drawn units are handed to a
 * GachaAnimation that has this screen as its return point.
 */
#include "Classes/Gacha/GachaFriendGachaLayer.h"

#include <algorithm>

#include "Classes/API/FriendGacha.h"
#include "Classes/DataManager.h"
#include "Classes/Gacha/GachaAnimation.h"
#include "Classes/Gacha/GachaScreenSetup.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "友情ガチャ";


// Read from the player at each call, so the button handlers check the balance of that moment and
// not the one shown at load.
int friendPoints() { return DataManager::sharedDataManager()->getPlayer()->getFriendPoint(); }

// Accepts null because a member that the layout does not bind keeps its initial null; setText does
// the same.
void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

GachaFriendGachaLayer* GachaFriendGachaLayer::create() { return engine::create<GachaFriendGachaLayer>(); }

GachaFriendGachaLayer::GachaFriendGachaLayer() {
    // The strings are the names the layout uses for its nodes, so renaming one here leaves that
    // member unbound.
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("oncePlayPointLabel", oncePlayPointLabel_)
        .add("currentPointLabel", currentPointLabel_)
        .add("notifyLackLabel", notifyLackLabel_)
        .add("chanceEntityLabel", chanceEntityLabel_)
        .add("renzokuPlayPointLabel", renzokuPlayPointLabel_)
        .add("renzokuPlayCountLabel", renzokuPlayCountLabel_)
        .add("renzokuCountLabel", renzokuCountLabel_)
        .add("centerOncePlayButton", centerOncePlayButton_)
        .add("centerExpandButton", centerExpandButton_)
        .add("closeButton", closeButton_)
        .add("renzokuContentNode", renzokuContentNode_);
    request_ = new HomeApi::FriendGacha(this);
}

GachaFriendGachaLayer::~GachaFriendGachaLayer() {
    // The request may still be held elsewhere when it is released here, so the delegate is cleared
    // first to keep an answer from reaching a destroyed layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string GachaFriendGachaLayer::getPageTitle() { return kPageTitle; }

bool GachaFriendGachaLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaFriendGachaLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<GachaFriendGachaLayer>(this, name, {
        {"onPlayOnce", &GachaFriendGachaLayer::onPlayOncePushed},
        {"onPlayRenzoku", &GachaFriendGachaLayer::onPlayRenzokuPushed},
        {"onExpand", &GachaFriendGachaLayer::onExpand},
        {"onOK", &GachaFriendGachaLayer::onOkPushed},
    });
}

// Runs once the members are bound, which showCounts and the screen setup both depend on.
void GachaFriendGachaLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    GachaScreenSetup::setUpDrawScreen(mainMenu_, this, titleHeader, getPageTitle(), this,
                                      callfunc_selector(GachaFriendGachaLayer::onBackPushed));
    showCounts();
}

// Integer division drops leftover points. With 2500 points, count is 12 and capped is 10, so the
// labels for a run of draws show 10 draws and 2000 points, while chanceText receives the uncapped
// 12.
void GachaFriendGachaLayer::showCounts() {
    const int points = friendPoints();
    const int count = points / kPointsPerDraw;
    const int capped = std::min(count, kMostDrawsInARow);
    setText(currentPointLabel_, std::to_string(points));
    setText(oncePlayPointLabel_, std::to_string(kPointsPerDraw));
    setText(renzokuPlayCountLabel_, std::to_string(capped));
    setText(renzokuPlayPointLabel_, std::to_string(capped * kPointsPerDraw));
    setText(renzokuCountLabel_, std::to_string(capped));
    setText(chanceEntityLabel_, GachaScreenSetup::chanceText(count));
    // The optional parts are hidden first, and the branches below then show what applies.
    show(renzokuContentNode_, false);
    show(centerExpandButton_, false);
    show(notifyLackLabel_, false);
    // A full box is tested before the points, so even a rich player is offered the expand button
    // in place of a draw.
    if (DataManager::sharedDataManager()->isKivBoxFull()) {
        show(chanceEntityLabel_, false);
        show(centerOncePlayButton_, false);
        show(centerExpandButton_, true);
        show(notifyLackLabel_, true);
        setText(notifyLackLabel_, GachaScreenSetup::kBoxFullText);
    } else if (capped >= 2) {
        // From two draws up, the single-draw button gives way to the panel for a run of draws.
        show(renzokuContentNode_, true);
        show(centerOncePlayButton_, false);
    } else if (capped == 1) {
        if (centerOncePlayButton_ != nullptr) centerOncePlayButton_->setEnabled(true);
    } else {
        // With fewer than 200 points the draw button is disabled but not hidden here, and the
        // close button is shown.
        if (centerOncePlayButton_ != nullptr) centerOncePlayButton_->setEnabled(false);
        show(chanceEntityLabel_, false);
        show(closeButton_, true);
    }
}

void GachaFriendGachaLayer::onPlayOncePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The balance is checked again at the press; with too few points the sound has played but
    // nothing is sent.
    if (friendPoints() < kPointsPerDraw) return;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    quantity_ = 1;
    animationWithCallback([this] { doGacha(); }, kOutroTimeline);
}

void GachaFriendGachaLayer::onPlayRenzokuPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (friendPoints() < kPointsPerDraw) return;
    // Worked out afresh from the balance: 1300 points give 6 draws, and 2000 or more give 10. The
    // check above guarantees at least 1.
    quantity_ = std::min(friendPoints() / kPointsPerDraw, kMostDrawsInARow);
    animationWithCallback([this] { doGacha(); }, kOutroTimeline);
}

void GachaFriendGachaLayer::leaveFor(const std::string& layoutName) {
    // The name is captured by value because the callback runs after the outro, when the caller's
    // string may be gone.
    animationWithCallback([layoutName] { kiv::transitionTo(layoutName); }, kOutroTimeline);
}

void GachaFriendGachaLayer::onExpand(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    leaveFor(LayoutNames::ShopMenuLayer);
}

void GachaFriendGachaLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    leaveFor(LayoutNames::GachaMenuLayer);
}

void GachaFriendGachaLayer::onBackPushed() { leaveFor(LayoutNames::GachaMenuLayer); }

// Runs as the outro's callback. The indicator added here stays until requestCompleted or
// requestFailed removes it.
void GachaFriendGachaLayer::doGacha() {
    addActivityIndicator(true, false);
    request_->drawRequest(quantity_);
}

void GachaFriendGachaLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status:%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Only status 1 counts as a success. Any other status and an empty unit list both end with a
    // null animation, so a single check covers them.
    GachaAnimation* animation = status == 1 ? GachaAnimation::create(GachaAnimation::kFriend, request_->resultKivs)
                                            : nullptr;
    if (animation == nullptr) {
        addConnectionErrorPopupAsChild(this, accessor);
        return;
    }
    // Must be set before the animation ends; with an empty return point it would pop the scene and
    // show no result.
    animation->setReturnPoint(LayoutNames::GachaFriendGachaLayer);
    kiv::transitionTo(animation);
}

void GachaFriendGachaLayer::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(this, accessor);
}

// The outro has already played when a draw fails, so the screen is loaded anew rather than
// continued. Which button was pressed makes no difference.
void GachaFriendGachaLayer::onPopupButtonPushed(PopupLayer*, int) {
    kiv::transitionTo(LayoutNames::GachaFriendGachaLayer);
}
