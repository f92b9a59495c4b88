/*
 * Builds one pager page per deck once the layout is bound, and keeps page index and deck index the
 * same number, so the page on show names the current deck. The buttons and slot taps store that
 * index in the player and leave through outroWithCallback. That either plays the outro at once or
 * parks the move in pendingMove_ and sends the decks; requestCompleted then plays the outro and
 * runs the parked move, while requestFailed drops it and shows a popup whose button loads the
 * screen anew.
 */
#include "Classes/UnitMenu/MonsterDeckLayer.h"

#include <cmath>

#include "Classes/API/Deck.h"
#include "Classes/DataManager.h"
#include "Classes/DeckLayerNode.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterDeckReplaceLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ユニット編成";
constexpr const char* kCostOverTitle = "コストオーバー";
constexpr const char* kCostOverBody = "コストが上限を超えています。再編成を行ってください。";
const engine::Vec2 kPagerPosition(0, 70);
// Radians per second, close to 2π, so the arrows pulse about once a second: after 0.25 s the
// cosine is near 0 and the opacity 128, after 0.5 s it is near -1 and the opacity 0.
constexpr double kArrowPulse = 6.28;

// Fetched anew at each use, so the screen keeps no player pointer of its own.
Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

MonsterDeckLayer* MonsterDeckLayer::create() { return engine::create<MonsterDeckLayer>(); }

// The binder ties each layout name to the field it fills, so a name here has to match the one in
// the layout. The request reports back to this layer as its delegate.
MonsterDeckLayer::MonsterDeckLayer() : deckRequest_(new HomeApi::Deck(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("selectButton", selectButton_)
        .add("totalHPLabel", totalHPLabel_)
        .add("totalPowerLabel", totalPowerLabel_)
        .add("totalCostLabel", totalCostLabel_)
        .add("titleHeader", titleHeader)
        .add("arrowNode", arrowNode_)
        .add("arrowButtonL", arrowButtonL_)
        .add("arrowButtonR", arrowButtonR_)
        .add("arrowSpriteL", arrowSpriteL_)
        .add("arrowSpriteR", arrowSpriteR_)
        .add("pagingNode", pagingNode_);
}

MonsterDeckLayer::~MonsterDeckLayer() {
    // An answer still on its way reaches nobody.
    deckRequest_->setDelegate(nullptr);
    // Gives up the reference taken by new in the constructor. The delegate is cleared first
    // because the request may live on if something else still holds it.
    deckRequest_->release();
}

std::string MonsterDeckLayer::getPageTitle() { return kPageTitle; }

// --- Pages ---------------------------------------------------------------------------------------

void MonsterDeckLayer::loadDeckPagingLayer() {
    // Pages are added in deck order, which lets the pager's page index serve as the deck index
    // everywhere else in this class.
    pager_ = PagingLayer::create();
    engine::Array* pages = engine::Array::create();
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        std::vector<kiv::Kiv*> units;
        // The slot comes first and the deck second. Each result is pushed, so a unit's position in
        // the list is its slot number.
        for (int slot = 0; slot < Player::kDeckSlotCount; ++slot) units.push_back(player()->getKivAtIndexFromDeck(slot, deck));
        auto* page = dynamic_cast<DeckLayerNode*>(kiv::createNodeFromCCB(LayoutNames::DeckLayerNode));
        if (page == nullptr) {
            QVLogger::log(QVLogger::Debug, "%s:%d no deck page", __PRETTY_FUNCTION__, __LINE__);
            // Without the layout a plain page stands in, so that the number of pages still equals
            // the number of decks and the indexes stay aligned.
            page = DeckLayerNode::create();
        }
        page->setName("deckPage");
        page->setKivs(units, player()->getDeckCapacity());
        page->setLongTouchEnabled(true);
        page->setPageIndex(deck);
        pages->add(page);
    }
    pager_->setLayers(pages);
    pager_->setName("pager");
    pager_->setDelegate(this);
    pager_->setPosition(kPagerPosition);
    pager_->setContentSize(engine::Director::getInstance()->getWinSize());
    // The first page's rectangle serves as the touch area for the whole pager, whose content size
    // is the full window.
    if (auto* first = dynamic_cast<DeckLayerNode*>(pages->at(0))) pager_->setTouchArea(first->getBoundingRect());
    if (pagingNode_ != nullptr) pagingNode_->addChild(pager_);
    // Comes after setLayers, as there is no page to jump to before that.
    pager_->jumpTo(player()->getCurrentDeckIndex());
}

void MonsterDeckLayer::keepShownPageAsCurrentDeck() const {
    // Without a pager the current deck stays as it was.
    if (pager_ != nullptr) player()->setCurrentDeckIndex(pager_->getPageIndex());
}

void MonsterDeckLayer::onScrollTo(int pageIndex) {
    if (pager_ != nullptr && pager_->getLayers() != nullptr) {
        // A touch that has turned into a scroll must not end as a long touch, so the wait is
        // called off on each page, not just the one scrolled to.
        for (engine::Ref* page : *pager_->getLayers()) {
            if (auto* deckPage = dynamic_cast<DeckLayerNode*>(page)) deckPage->unscheduleLongTouch();
        }
    }
    showPage(pageIndex);
}

// Sets the arrows only and does not move the pager. With six pages, page 0 hides the left arrow,
// page 5 hides the right one, and pages 1 to 4 show both.
void MonsterDeckLayer::showPage(int pageIndex) {
    const int pages = pager_ != nullptr && pager_->getLayers() != nullptr ? static_cast<int>(pager_->getLayers()->count())
                                                                          : Player::kDeckCount;
    if (arrowSpriteL_ != nullptr) arrowSpriteL_->setVisible(pageIndex > 0);
    if (arrowSpriteR_ != nullptr) arrowSpriteR_->setVisible(pageIndex < pages - 1);
}

void MonsterDeckLayer::update(float dt) {
    elapsed_ += dt;
    const int opacity = static_cast<int>(std::cos(elapsed_ * kArrowPulse) * 128 + 128);
    // Both arrows take their opacity from the same clock, which also runs while one is hidden, so
    // an arrow that reappears is in step with the other.
    for (engine::Node* arrow : {arrowSpriteL_, arrowSpriteR_}) {
        if (arrow != nullptr && arrow->isVisible()) arrow->setOpacity(static_cast<std::uint8_t>(opacity & 0xff));
    }
}

// --- Buttons ---------------------------------------------------------------------------------------

void MonsterDeckLayer::onBackPushed() {
    // Stored before leaving, since the pager goes away with this screen and the next one works
    // from the player's current deck.
    keepShownPageAsCurrentDeck();
    outroWithCallback(this, callfunc_selector(MonsterDeckLayer::transitionToMonsterMenu));
}

void MonsterDeckLayer::onSelectPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    keepShownPageAsCurrentDeck();
    outroWithCallback(this, callfunc_selector(MonsterDeckLayer::transitionToDeckSelectMulti));
}

void MonsterDeckLayer::onLPushed(engine::Ref*, engine::Control::EventType) {
    // The arrows are not touched here; they change when onScrollTo reports the new page.
    if (pager_ != nullptr) pager_->pageTo1Prev();
}

void MonsterDeckLayer::onRPushed(engine::Ref*, engine::Control::EventType) {
    if (pager_ != nullptr) pager_->pageTo1Next();
}

void MonsterDeckLayer::onTouchPagingLayer(int pageIndex, PagingContentLayer*, int slot) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, slot);
    player()->setCurrentDeckIndex(pageIndex);
    // Kept in a field because the selector run after the outro takes no arguments;
    // transitionToDeckSelectOne reads it there.
    targetSlot_ = slot;
    outroWithCallback(this, callfunc_selector(MonsterDeckLayer::transitionToDeckSelectOne));
}

void MonsterDeckLayer::transitionToMonsterMenu() { kiv::transitionTo(LayoutNames::MonsterMenuLayer); }

void MonsterDeckLayer::transitionToDeckSelectMulti() { kiv::transitionTo(LayoutNames::MonsterDeckEditLayer); }

void MonsterDeckLayer::transitionToDeckSelectOne() {
    // The screen is built here instead of being named to transitionTo, because it needs its slot
    // before it is shown.
    auto* replace = dynamic_cast<MonsterDeckReplaceLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterDeckReplaceLayer));
    if (replace == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no replace screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // Despite its name the call takes a slot; the deck is the player's current one, set in
    // onTouchPagingLayer.
    replace->setDeckIndex(targetSlot_);
    kiv::transitionTo(replace);
}

// --- Leaving and saving ----------------------------------------------------------------------------

void MonsterDeckLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // The move is recognised by its selector alone. A new move that stays among the deck screens
    // has to be added here, or it will wait for a save whenever the decks have changed.
    const bool staysInDeckArea = selector == callfunc_selector(MonsterDeckLayer::transitionToDeckSelectMulti) ||
                                 selector == callfunc_selector(MonsterDeckLayer::transitionToDeckSelectOne);
    if (staysInDeckArea || !player()->decksHasChanged()) {
        QVLayer::outroWithCallback(target, selector);
        return;
    }
    addActivityIndicator(true, false);
    // Parked before the request goes out, so the answer finds it. Going back with changed decks
    // stores transitionToMonsterMenu here, and the outro does not start until requestCompleted.
    pendingMove_ = {target, selector};
    deckRequest_->sendDecks();
}

void MonsterDeckLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Copied before the field is cleared; the callback owns this copy, so it still has the target
    // and selector when the outro ends.
    const PendingMove move = pendingMove_;
    pendingMove_ = {};
    // Plays the outro timeline directly. Going through outroWithCallback would test the decks
    // again and could send them a second time instead of leaving.
    animationWithCallback(
        [move] {
            if (move.target != nullptr && move.selector != nullptr) (move.target->*move.selector)();
        },
        kOutroTimeline);
}

void MonsterDeckLayer::requestFailed(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // The player stays on this screen, so a later save must not find the old move.
    pendingMove_ = {};
    // The server's refusal for cost gets its own message; other statuses are recorded for
    // getLastFailureStatus and shown as a connection error.
    if (status == kCostOverStatus) {
        if (PopupLayer* popup = PopupLayer::create(this, kCostOverTitle, kCostOverBody)) {
            addChild(popup, kCostOverPopupZOrder, kPopupTagDefault);
        }
        return;
    }
    lastFailureStatus_ = status;
    addConnectionErrorPopupAsChild(this, accessor);
}

void MonsterDeckLayer::onPopupButtonPushed(PopupLayer*, int) {
    // The screen is about to be replaced, so a late answer must not start another outro or popup
    // on it. Which button was pressed makes no difference.
    deckRequest_->setDelegate(nullptr);
    kiv::transitionTo(LayoutNames::MonsterDeckLayer);
}

// --- Layout binding ----------------------------------------------------------------------------------

bool MonsterDeckLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterDeckLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that this layer does not handle the name.
    if (target != this) return {};
    if (name == "onSelectPushed") return [this](engine::Ref* s, engine::Control::EventType e) { onSelectPushed(s, e); };
    if (name == "onLPushed") return [this](engine::Ref* s, engine::Control::EventType e) { onLPushed(s, e); };
    if (name == "onRPushed") return [this](engine::Ref* s, engine::Control::EventType e) { onRPushed(s, e); };
    return {};
}

void MonsterDeckLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::embedUnitsMenu(mainMenu_, this);
    // Has to come before showPage, which counts the pager's pages to place the right arrow.
    loadDeckPagingLayer();
    DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(MonsterDeckLayer::onBackPushed);
    }
    // Sets the arrows for the opening page; later changes arrive through onScrollTo.
    showPage(player()->getCurrentDeckIndex());
    scheduleUpdate();
}
