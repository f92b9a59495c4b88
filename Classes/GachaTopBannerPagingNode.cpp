/*
 * Runs a looping pager of banners that also turns by itself. setBannerInfo() builds the pages,
 * hands them to the base pager and, given at least two, schedules slide(), which adds up the
 * untouched time and turns the page when enough has passed. The arrows call the base pager's
 * single-page steps. The layout should be read before setBannerInfo() so that the arrows can be
 * raised and set for the first page.
 */
#include "Classes/GachaTopBannerPagingNode.h"

#include "Classes/Gacha/GachaTopBannerPage.h"
#include "Classes/PagingContentLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSlideKey = "GachaTopBannerPagingNode.slide";

}  // namespace

GachaTopBannerPagingNode* GachaTopBannerPagingNode::create() { return engine::create<GachaTopBannerPagingNode>(); }

bool GachaTopBannerPagingNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // The result tells the reader whether the member was taken: a node of another type leaves the
    // field null and returns false.
    if (memberName == "arrowSpriteL") return (arrowSpriteL_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "arrowSpriteR") return (arrowSpriteR_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "arrowNode") return (arrowNode_ = node) != nullptr;
    return false;
}

std::function<void(engine::Ref*)> GachaTopBannerPagingNode::onResolveMenuSelector(engine::Ref* target,
                                                                                 const std::string& name) {
    // An empty function means the selector is not known here.
    if (target != this) return {};
    if (name == "onLPushed") return [this](engine::Ref* sender) { onLPushed(sender); };
    if (name == "onRPushed") return [this](engine::Ref* sender) { onRPushed(sender); };
    return {};
}

void GachaTopBannerPagingNode::setBannerInfo(const std::vector<Banner>& banners, PagingLayerDelegate* delegate) {
    engine::Array* pages = engine::Array::create();
    for (const Banner& banner : banners) {
        // A banner whose picture cannot be made is left out.
        if (GachaTopBannerPage* page = GachaTopBannerPage::create(banner.first, banner.second)) pages->add(page);
    }
    setDelegate(delegate);
    setLayers(pages);
    setPagingControlVisible(false);
    setLoop(true);
    // Needs the pages from setLayers(), so it comes after it.
    jumpTo(0);
    setContentSize(engine::Director::getInstance()->getWinSize());
    // Only pages that were made can turn: one picture out of two missing leaves nothing to turn to.
    sliding_ = pageCount() >= 2;
    // The timer ticks every 0.1 s, much more often than the pages turn, so that slide() notices a
    // touch soon after it starts.
    if (sliding_) schedule([this](float elapsed) { slide(elapsed); }, kSlideInterval, kSlideKey);
    // Lifts the arrows above sibling nodes that have the default order of 0.
    if (arrowNode_ != nullptr) arrowNode_->setLocalZOrder(1);
    // The pager takes the touches on its pictures only: it spans the window, and would otherwise
    // swallow the touches meant for the panel's buttons below it.
    if (auto* first = dynamic_cast<GachaTopBannerPage*>(pages->count() > 0 ? pages->at(0) : nullptr)) {
        const engine::Rect picture = first->getPictureBox();
        // Full width, but only the height of the first picture, which stands for all pages. A
        // picture at y 700 with height 200 gives a band from 700 to 900. With no pages the touch
        // area is not changed.
        setTouchArea(engine::Rect(0, picture.origin.y, getContentSize().width, picture.size.height));
    }
    setSwallowTouches(true);
    updateAllowVisible(getPageIndex());
}

void GachaTopBannerPagingNode::updateAllowVisible(int page) {
    // Of three pages, page 0 shows only the right arrow, page 1 both and page 2 only the left.
    // With one page or none, both are hidden.
    if (arrowSpriteL_ != nullptr) arrowSpriteL_->setVisible(page > 0);
    if (arrowSpriteR_ != nullptr) arrowSpriteR_->setVisible(page < pageCount() - 1);
}

void GachaTopBannerPagingNode::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (arrowSpriteL_ != nullptr) arrowSpriteL_->setVisible(enabled);
    if (arrowSpriteR_ != nullptr) arrowSpriteR_->setVisible(enabled);
}

void GachaTopBannerPagingNode::slide(float elapsed) {
    if (isTouching()) {
        // Holding a banner restarts the count, so a full wait follows the release.
        sinceLastTurn_ = 0;
        return;
    }
    sinceLastTurn_ += elapsed;
    // The wait must be exceeded, not just reached: a total of exactly 3 s does not turn yet, and
    // the next tick does.
    if (sinceLastTurn_ <= kSecondsPerTurn) return;
    sinceLastTurn_ = 0;
    // With three pages, indices 0 and 1 step forward here, while index 2 goes on to the wrap
    // below.
    if (getPageIndex() < pageCount() - 1) {
        pageStep(getPageIndex(), 1);
        return;
    }
    // From the last page: a jump, then a scroll to the left towards the first.
    scrollToPageIndex(1, -1, 0, false, false);
    pageStep(0, -1);
}

void GachaTopBannerPagingNode::onLPushed(engine::Ref*) { pageTo1Prev(); }
void GachaTopBannerPagingNode::onRPushed(engine::Ref*) { pageTo1Next(); }

void GachaTopBannerPagingNode::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::Array* pages = getLayers();
    const int index = getPageIndex();
    // The index is checked before the cast, since a negative one would become a huge unsigned
    // value.
    if (pages != nullptr && index >= 0 && index < pageCount()) {
        if (auto* page = dynamic_cast<PagingContentLayer*>(pages->at(static_cast<std::size_t>(index)))) {
            // The current page hears of the move before the pager handles the same touch, so both
            // can follow the drag.
            page->onTouchMoved(touch, event);
        }
    }
    PagingLayer::onTouchMoved(touch, event);
}
