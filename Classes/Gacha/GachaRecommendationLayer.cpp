/*
 * Fetches the recommended unit ids when the screen enters the scene and turns them into cards in a
 * pager. Loading the layout fills the members through the binder, and onNodeLoaded then sets up
 * the menu and the title. onEnter sends the request; its answer builds the pager and turns input
 * on. From then on page changes reach onScrollTo, which shows or hides the arrows. Back goes to
 * the draw menu by way of the outro, while the rare draw button changes the screen at once.
 */
#include "Classes/Gacha/GachaRecommendationLayer.h"

#include "Classes/API/GachaRecommendation.h"
#include "Classes/GachaOsusumeUnitCell.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "おすすめユニット";
constexpr const char* kCardLayout = "GachaCCB/GachaOsusumeUnitCell";
// The names a script taps them by.
constexpr const char* kCardName = "osusumeCell";
constexpr const char* kPagerName = "osusumePager";

// Works by opacity because setTouchEnabled sets the visibility of the same sprites: turning input
// back on does not bring back an arrow that the current page hides.
void showArrow(engine::Sprite* sprite, bool shown) {
    if (sprite != nullptr) sprite->setOpacity(shown ? 255 : 0);
}

}  // namespace

GachaRecommendationLayer* GachaRecommendationLayer::create() { return engine::create<GachaRecommendationLayer>(); }

GachaRecommendationLayer::GachaRecommendationLayer() : request_(new HomeApi::GachaRecommendation(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("rareGachaButton", rareGachaButton_)
        .add("arrowButtonL", arrowButtonL_)
        .add("arrowButtonR", arrowButtonR_)
        .add("arrowSpriteL", arrowSpriteL_)
        .add("arrowSpriteR", arrowSpriteR_)
        .add("pagingNode", pagingNode_)
        .add("arrowNode", arrowNode_);
}

GachaRecommendationLayer::~GachaRecommendationLayer() {
    // The request is reference-counted and may outlive this release, so it is cut off from the
    // layer first; otherwise a late answer would call a destroyed delegate.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string GachaRecommendationLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool GachaRecommendationLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaRecommendationLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this) {
        if (name == "onRareGachaPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onRareGachaPushed(sender, event); };
        }
        if (name == "onLPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onLPushed(sender, event); };
        }
        if (name == "onRPushed") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onRPushed(sender, event); };
        }
    }
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void GachaRecommendationLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Gacha);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(GachaRecommendationLayer::onBackPushed));
    }
    // Hidden until an answer arrives: setTouchEnabled(true) in requestCompleted shows it again,
    // after the pager has given it its height.
    if (rareGachaButton_ != nullptr) rareGachaButton_->setVisible(false);
}

void GachaRecommendationLayer::onEnter() {
    QVLayer::onEnter();
    addActivityIndicator(true, false);
    request_->sendRequest(nullptr, true, true);
}

// --- The cards --------------------------------------------------------------------------------

void GachaRecommendationLayer::loadRecommendationPagingLayer(engine::Dictionary* body) {
    engine::Array* cards = engine::Array::create();
    const engine::Array* ids = body != nullptr ? body->getArray("recommended_kiv_ids") : nullptr;
    for (std::size_t i = 0; ids != nullptr && i < ids->count(); ++i) {
        const engine::Number* id = ids->getNumber(i);
        if (id == nullptr) continue;
        kiv::Kiv* unit = kiv::Kiv::createWithLv(id->intValue(), 0, 0, 0, 1);
        auto* card = dynamic_cast<GachaOsusumeUnitCell*>(kiv::createNodeFromCCB(kCardLayout));
        if (unit == nullptr || card == nullptr) continue;
        card->setKivData(unit);
        card->setName(kCardName);
        cards->add(card);
    }
    pager_ = PagingLayer::create();
    if (pager_ == nullptr || pagingNode_ == nullptr) return;
    pager_->setName(kPagerName);
    pager_->setLayers(cards);
    pager_->setDelegate(this);
    pager_->setPosition(engine::Vec2(0, kPagerY));
    pager_->setContentSize(engine::Director::getInstance()->getWinSize());
    // The first card's rectangle serves as the touch area for all pages; without cards the pager
    // keeps the area it has.
    if (cards->count() > 0) {
        if (auto* first = dynamic_cast<GachaOsusumeUnitCell*>(cards->at(0))) pager_->setTouchArea(first->getBoundingRect());
    }
    pagingNode_->addChild(pager_);
    pager_->setPagingControlOffsetY(kPageDotsOffsetY);
    pager_->jumpTo(0);
    // The arrows move up by the same 60 as the pager, which keeps them level with the cards. The
    // shift is added to the current position, so each run of this line moves them further.
    if (arrowNode_ != nullptr) arrowNode_->setPositionY(arrowNode_->getPositionY() + kPagerY);
    if (rareGachaButton_ != nullptr) {
        // The dots' box is taken relative to the pager, so the pager's own Y is added. The button
        // then goes halfway between the floor and the dots: with the dots' bottom at 200 and the
        // floor at 140, it is placed at 30 + 140 = 170.
        const float dotsBottom = pager_->getPagingControlBoundingBox().getMinY() + pager_->getPositionY();
        rareGachaButton_->setPositionY((dotsBottom - kRareButtonFloor) * 0.5f + kRareButtonFloor);
    }
}

void GachaRecommendationLayer::onScrollTo(int pageIndex) {
    // With three cards last is 2: page 0 shows only the right arrow, page 1 both, page 2 only the
    // left. A single card shows neither, and nor does an empty pager, where last is -1.
    const int last = pager_ != nullptr && pager_->getLayers() != nullptr ? static_cast<int>(pager_->getLayers()->count()) - 1 : 0;
    showArrow(arrowSpriteL_, pageIndex != 0);
    showArrow(arrowSpriteR_, pageIndex < last);
}

// --- Input ------------------------------------------------------------------------------------

void GachaRecommendationLayer::setTouchEnabled(bool enabled) {
    // One switch for the whole screen: menu, pager, rare draw button and arrow sprites follow the
    // layer's own state. Before the answer there is no pager yet, hence the null check.
    QVLayer::setTouchEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (pager_ != nullptr) pager_->setTouchEnabled(enabled);
    for (engine::Node* node : std::initializer_list<engine::Node*>{rareGachaButton_, arrowSpriteL_, arrowSpriteR_}) {
        if (node != nullptr) node->setVisible(enabled);
    }
}

void GachaRecommendationLayer::onBackPushed() {
    // Input goes off before the outro starts, so the menu and the pager cannot start something
    // else while it plays.
    setTouchEnabled(false);
    outroWithCallback(this, callfunc_selector(GachaRecommendationLayer::moveToGachaMenu));
}

// Takes no arguments so that it can serve as the outro's callback.
void GachaRecommendationLayer::moveToGachaMenu() { kiv::transitionTo(LayoutNames::GachaMenuLayer); }

void GachaRecommendationLayer::onRareGachaPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(LayoutNames::GachaRareGachaLayer);
}

void GachaRecommendationLayer::onLPushed(engine::Ref*, engine::Control::EventType) {
    if (pager_ != nullptr) pager_->pageTo1Prev();
}

void GachaRecommendationLayer::onRPushed(engine::Ref*, engine::Control::EventType) {
    if (pager_ != nullptr) pager_->pageTo1Next();
}

// --- Answers ----------------------------------------------------------------------------------

void GachaRecommendationLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d code:%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Any other status, or an answer without a body, leaves the screen without cards, but input
    // still comes on below so the player can leave.
    if (status == 1 && accessor->responseDictionary != nullptr) loadRecommendationPagingLayer(accessor->responseDictionary);
    // Has to follow the loading, because it passes the enabled state on to the pager just made.
    setTouchEnabled(true);
    // Back was pressed while the answer was out: the move runs now, once (the outro's end finds
    // nothing left to run).
    if (outroCallback) {
        // The callback is taken out and the member cleared before the call, since a moved-from
        // std::function is not guaranteed to be empty and the call itself changes the screen.
        const std::function<void()> pending = std::move(outroCallback);
        outroCallback = nullptr;
        pending();
    }
}

void GachaRecommendationLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code:%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
    // Only the menu comes back: with no pager built, the rare draw button and the arrows are left
    // as they were.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
}
