/*
 * Runs the gacha menu's panel of draw buttons, information links and promotion banners. Button
 * names from the layout are resolved to methods that all go through transition, which drops drags
 * and other control events, plays the outro if there is an outroDoer_ and then changes the scene.
 * The drag test relies on moveDistance_, kept up to date by a separate touch listener. Banners
 * stay hidden until setGachaDetails supplies them, and a touch on the current one opens its units.
 */
#include "Classes/Gacha/GachaMenuInfoLayer.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "Classes/BadgeNode.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/Gacha/GachaPickupUnitInfoLayer.h"
#include "Classes/Gacha/GachaTopBannerPage.h"
#include "Classes/GachaTopBannerPagingNode.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/OutroDoer.h"
#include "Classes/PageUrls.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kTokuteiTitle = "特定商取引法に基づく表記";
constexpr const char* kRatesTitle = "提供割合";
constexpr const char* kRatesPath = "/html/gacha_rate.html";

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

// A promotion of the details answer: "kiv_id", then "evolve_kiv_ids" in order, and "image_path".
GachaTopBannerPagingNode::Banner bannerOf(engine::Dictionary* promotion) {
    GachaTopBannerPagingNode::Banner banner;
    // A null promotion gives an empty banner instead of being dropped, so banner positions keep
    // matching the promotions array.
    if (promotion == nullptr) return banner;
    // The base unit goes in before its evolutions: "kiv_id" 10 with evolutions 11 and 12 gives 10,
    // 11, 12. A value that is missing or of another type is passed over.
    if (auto* id = dynamic_cast<engine::Number*>(promotion->get("kiv_id"))) banner.first.push_back(id->intValue());
    if (auto* evolutions = dynamic_cast<engine::Array*>(promotion->get("evolve_kiv_ids"))) {
        for (int id : kiv::intVectorFromCCArray(evolutions, 0)) banner.first.push_back(id);
    }
    if (auto* image = dynamic_cast<engine::String*>(promotion->get("image_path"))) banner.second = image->getString();
    return banner;
}

}  // namespace

GachaMenuInfoLayer* GachaMenuInfoLayer::create() { return engine::create<GachaMenuInfoLayer>(); }

// Builds the panel from its layout, whereas the plain create makes a bare layer. The delegate is
// set after the layout has been read, so onNodeLoaded cannot rely on it. Null if the layout fails
// or its root is of another type.
GachaMenuInfoLayer* GachaMenuInfoLayer::create(GachaMenuInfoLayerDelegate* delegate) {
    auto* panel = dynamic_cast<GachaMenuInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::GachaMenuInfoLayer));
    if (panel != nullptr) panel->delegate_ = delegate;
    return panel;
}

GachaMenuInfoLayer::GachaMenuInfoLayer() {
    members_.add("friendGachaBadge", friendGachaBadge_)
        .add("friendBanner", friendBanner_)
        .add("rareBanner", rareBanner_)
        .add("friendGachaButton", friendGachaButton_)
        .add("rareGachaButton", rareGachaButton_)
        .add("providedPercentageButton", providedPercentageButton_)
        .add("recommendationButton", recommendationButton_)
        .add("rareStonesLabel", rareStonesLabel_)
        .add("friendGachaBackground", friendGachaBackground_)
        .add("rareGachaBackground", rareGachaBackground_)
        .add("noticeNode", noticeNode_)
        .add("bannerPaging", bannerPaging_);
}

GachaMenuInfoLayer::~GachaMenuInfoLayer() {
    // The tracker is registered with a fixed priority and not tied to a node, so it has to be
    // removed by hand; its callbacks capture this and would otherwise run on a destroyed panel.
    if (moveTracker_ != nullptr) getEventDispatcher()->removeEventListener(moveTracker_);
    getEventDispatcher()->removeEventListenersForTarget(this);
}

bool GachaMenuInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaMenuInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Step = void (GachaMenuInfoLayer::*)();
    // Maps the layout's selector names to the methods that change the screen. The lookup happens
    // when the layout is resolved, not at each press; an unknown name returns an empty function.
    const std::pair<const char*, Step> steps[] = {
        {"onFriendGachaPushed", &GachaMenuInfoLayer::showFriendGachaLayer},
        {"onRareGachaPushed", &GachaMenuInfoLayer::showRareGachaLayer},
        {"onRareRenzokuGachaPushed", &GachaMenuInfoLayer::showRenzokuGachaLayer},
        {"onSpecifiedCommercialPushed", &GachaMenuInfoLayer::transitionToTokutei},
        {"onProvidedPercentagePushed", &GachaMenuInfoLayer::transitionToProviededPercentage},
        {"onRecommendationPushed", &GachaMenuInfoLayer::transitionToRecommendation},
    };
    for (const auto& [selector, step] : steps) {
        if (name != selector) continue;
        // Converts the pointer to the general callback type that transition and the outro take.
        // The call stays valid because it is made on this same panel.
        const auto method = static_cast<engine::SEL_CallFunc>(step);
        return [this, method](engine::Ref*, engine::Control::EventType event) { transition(event, method); };
    }
    return {};
}

void GachaMenuInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Integer division gives the number of whole draws the points pay for.
    if (friendGachaBadge_ != nullptr) friendGachaBadge_->setBadgeNumber(player()->getFriendPoint() / kPointsPerFriendDraw);
    for (engine::Node* node : {rareBanner_, friendBanner_, noticeNode_}) {
        // Places these nodes behind siblings of the default order 0.
        if (node != nullptr) node->setLocalZOrder(-1);
    }
    if (bannerPaging_ != nullptr) {
        bannerPaging_->setVisible(false);
        // A global order of 1 draws the pager after nodes left at 0, wherever they are in the
        // tree.
        bannerPaging_->setGlobalZOrder(1);
    }
    addMoveTracking();
}

void GachaMenuInfoLayer::addMoveTracking() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Accepts every touch, since a listener that declines the start gets no moves for it.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        moveDistance_ = 0;
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Adds up absolute vertical movement, so 30 up and 30 back counts as 60 and still marks a
        // drag. Sideways movement is not counted.
        moveDistance_ += std::fabs(touch->getDelta().y);
    };
    // Ahead of the buttons, which swallow their touches: a touch that begins on a button must
    // still reset the distance, or one cancelled push would cancel every later one.
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, kMoveTrackingPriority);
    moveTracker_ = listener;
}

// The stone count is read again at each entry, so it follows purchases or draws made on other
// screens.
void GachaMenuInfoLayer::onEnter() {
    QVLayer::onEnter();
    if (rareStonesLabel_ == nullptr) return;
    // Large enough for any value: a 32-bit number takes up to 11 characters, the counter character
    // 3 bytes in UTF-8 and the terminator 1.
    char text[32];
    std::snprintf(text, sizeof text, "%d個", player()->getVirtualCurrency());
    rareStonesLabel_->setString(text);
}

// The first argument is not used. Without promotions the pager stays hidden, as onNodeLoaded left
// it.
void GachaMenuInfoLayer::setGachaDetails(engine::Dictionary*, engine::Array* promotions) {
    if (promotions == nullptr || bannerPaging_ == nullptr) return;
    std::vector<GachaTopBannerPagingNode::Banner> banners;
    for (std::size_t i = 0; i < promotions->count(); ++i) {
        banners.push_back(bannerOf(dynamic_cast<engine::Dictionary*>(promotions->at(i))));
    }
    bannerPaging_->setVisible(true);
    bannerPaging_->setBannerInfo(banners, this);
}

// Lets through only a release inside the button with less movement than kTapTolerance, so
// scrolling that starts on a button does not open a screen.
void GachaMenuInfoLayer::transition(engine::Control::EventType event, engine::SEL_CallFunc method) {
    if (event != engine::Control::EventType::TOUCH_UP_INSIDE || moveDistance_ >= kTapTolerance) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // With an outro the method runs once that has finished, otherwise at once.
    if (outroDoer_ != nullptr) {
        outroDoer_->outroWithCallback(this, method);
    } else {
        (this->*method)();
    }
}

// This and the two handlers below take the same route as the matching entries in the selector
// table, with the same tap filter.
void GachaMenuInfoLayer::onFriendGachaPushed(engine::Ref*, engine::Control::EventType event) {
    transition(event, callfunc_selector(GachaMenuInfoLayer::showFriendGachaLayer));
}
void GachaMenuInfoLayer::onRareGachaPushed(engine::Ref*, engine::Control::EventType event) {
    transition(event, callfunc_selector(GachaMenuInfoLayer::showRareGachaLayer));
}
void GachaMenuInfoLayer::onRareRenzokuGachaPushed(engine::Ref*, engine::Control::EventType event) {
    transition(event, callfunc_selector(GachaMenuInfoLayer::showRenzokuGachaLayer));
}

// The screen changes take no arguments so that they fit the callback type and can also run at the
// end of an outro.
void GachaMenuInfoLayer::showFriendGachaLayer() { kiv::transitionTo(LayoutNames::GachaFriendGachaLayer); }
void GachaMenuInfoLayer::showRareGachaLayer() { kiv::transitionTo(LayoutNames::GachaRareGachaLayer); }
void GachaMenuInfoLayer::showRenzokuGachaLayer() { kiv::transitionTo(LayoutNames::GachaRareRenzokuGachaLayer); }
void GachaMenuInfoLayer::transitionToRecommendation() { kiv::transitionTo(LayoutNames::GachaRecommendationLayer); }

// Put together at each call, so the address follows the current connection setting.
std::string GachaMenuInfoLayer::getRateURL() { return ConnectionSetting::url() + kRatesPath; }
std::string GachaMenuInfoLayer::getCommercialTransactionsURL() { return PageUrls::commercialTransactions(); }

void GachaMenuInfoLayer::transitionToTokutei() {
    kiv::transitionTo(InfoLayer::create(getCommercialTransactionsURL(), kTokuteiTitle, LayoutNames::GachaMenuLayer,
                                        LayoutNames::GachaInfoLayer));
}

void GachaMenuInfoLayer::transitionToProviededPercentage() {
    kiv::transitionTo(
        InfoLayer::create(getRateURL(), kRatesTitle, LayoutNames::GachaMenuLayer, LayoutNames::GachaInfoLayer));
}

void GachaMenuInfoLayer::onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int) {
    // Touches on a page other than the current one, such as a neighbour still in view, are
    // ignored.
    if (bannerPaging_ == nullptr || pageIndex != bannerPaging_->getPageIndex()) return;
    if (auto* banner = dynamic_cast<GachaTopBannerPage*>(page)) showPickupUnitInfo(banner->getKivIds());
}

void GachaMenuInfoLayer::showPickupUnitInfo(const std::vector<int>& kivIds) {
    GachaPickupUnitInfoLayer::pushPickupUnitInfoLayer(kivIds);
}

// Returns the new page index to the pager, which was given this panel as its listener in
// setBannerInfo.
void GachaMenuInfoLayer::onScrollTo(int pageIndex) {
    if (bannerPaging_ != nullptr) bannerPaging_->updateAllowVisible(pageIndex);
}
