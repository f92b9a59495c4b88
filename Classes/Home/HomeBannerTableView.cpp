/*
 * Runs an endless carousel on a finite table. setBanners() filters the list, reloads the cells and
 * starts in the middle; scrollViewDidScroll() shifts the offset by half the cells at either end,
 * which shows the same banners again. Each frame update() waits for a slow, released carousel,
 * pulls it onto the nearest cell and only then shows the arrows and sparkle, which further
 * scrolling hides. Touches focus the centred cell and, when not a swipe, start its action.
 * Everything depends on the two index and offset conversions being exact inverses at cell
 * positions.
 */
#include "Classes/Home/HomeBannerTableView.h"

#include <cmath>

#include "Classes/Home/HomeBannerCellNode.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/OutroDoer.h"
#include "Classes/SoundNames.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"

namespace {

// The size from creation until the scroll view properties of the layout replace it.
const engine::Size kInitialViewSize(200, 200);
constexpr float kBlinkSeconds = 0.5f;
const engine::Size kArrowButtonSize(60, 120);

engine::RepeatForever* blinkForever() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)));
}

}  // namespace

HomeBannerTableView* HomeBannerTableView::create() { return engine::create<HomeBannerTableView>(); }

bool HomeBannerTableView::init() { return engine::TableView::init(this, kInitialViewSize); }

// This work waits for the loaded layout because the arrows are placed from the view width, which
// is still the initial size in init().
void HomeBannerTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    setDirection(Direction::HORIZONTAL);
    setDataSource(this);
    scheduleUpdate();
    initArrowNode();
    sparkleNode_ = engine::Node::create();
    sparkleNode_->setVisible(false);
    sparkleNode_->addChild(kiv::createParticleFromFile(kSparkleParticle));
    // The marks are children of the container, so they live in content coordinates and need a new
    // position for each settled cell. Order 1 puts the sparkle above nodes of order 0.
    getContainer()->addChild(sparkleNode_, 1);
}

void HomeBannerTableView::initArrowNode() {
    arrowNode_ = engine::Node::create();
    // The blink runs on this parent alone; cascading carries its opacity down to both arrow
    // sprites.
    arrowNode_->setCascadeOpacityEnabled(true);
    arrowNode_->setVisible(false);
    // Distance of each arrow from the centre: a view 640 wide gives 320 - 60 = 260, so the arrows
    // stand at -260 and 260.
    const float a = getViewSize().width / 2 - kArrowInset;
    const std::pair<const char*, float> arrows[] = {{"images/CellArrowLeft.png", -a}, {"images/CellArrowRight.png", a}};
    for (const auto& [image, x] : arrows) {
        engine::Sprite* sprite = kiv::createSprite(image);
        // An empty sprite stands in for a missing image, so the button below still has a parent
        // and can be pushed.
        if (sprite == nullptr) sprite = engine::Sprite::create();
        sprite->setPosition(x, kArrowY);
        arrowNode_->addChild(sprite);
        engine::ControlButton* button = engine::ControlButton::create("", "SkipStd-B", 12);
        button->setPreferredSize(kArrowButtonSize);
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = sprite->getContentSize();
        button->setPosition(size.width / 2, size.height / 2);
        const bool left = x < 0;
        button->setName(left ? "leftArrowButton" : "rightArrowButton");
        button->addTargetWithActionForControlEvents(
            this, [this, left](engine::Ref*, engine::Control::EventType) { left ? onLeftArrowPushed() : onRightArrowPushed(); },
            engine::Control::EventType::TOUCH_UP_INSIDE);
        sprite->addChild(button);
    }
    getContainer()->addChild(arrowNode_);
}

// --- Banners and cells --------------------------------------------------------------------------

void HomeBannerTableView::setBanners(std::vector<BannerProperty> banners) {
    setVisible(false);
    // The marks of the old list go; settling shows them again where the new one has room.
    hideSettledMarks();
    banners_.clear();
    for (BannerProperty& banner : banners) {
        // The target of every banner is checked, also of one that would open another application,
        // so an address does not save a banner whose target is refused.
        if (HomeBannerCellNode::isPermittedTransitionPath(banner.transitionTo)) banners_.push_back(std::move(banner));
    }
    // The table asks for its cell count and cells through banners_, so the list must be complete
    // before the reload.
    reloadData();
    const ssize_t cells = numberOfCellsInTableView(this);
    // Three banners make six cells and start at cell 3, which leaves cells to scroll to on both
    // sides. A single banner starts at cell 0.
    moveToIndex(cells / 2, false);
    std::vector<HomeBannerCellNode*> fading;
    // Only the centred cell and its neighbours fade in. They turn transparent while the table is
    // still hidden, so they never flash at full opacity.
    for (ssize_t index = cells / 2 - 1; index <= cells / 2 + 1; ++index) {
        if (auto* cell = dynamic_cast<HomeBannerCellNode*>(cellAtIndex(index))) {
            cell->setOpacityZero();
            fading.push_back(cell);
        }
    }
    setVisible(true);
    for (HomeBannerCellNode* cell : fading) cell->doFadeIn();
}

ssize_t HomeBannerTableView::numberOfCellsInTableView(engine::TableView*) {
    const auto count = static_cast<ssize_t>(banners_.size());
    // One banner needs no second copy as it does not wrap: 0 gives 0, 1 gives 1, 3 gives 6.
    return count <= 1 ? count : 2 * count;
}

engine::TableViewCell* HomeBannerTableView::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<HomeBannerCellNode*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<HomeBannerCellNode*>(kiv::createNodeFromCCB(LayoutNames::HomeBannerCellNode));
    // A plain cell keeps the table supplied when the layout cannot be loaded. The casts to
    // HomeBannerCellNode elsewhere turn it into null, so it takes no taps.
    if (cell == nullptr) return engine::TableViewCell::create();
    // The remainder folds the second copy onto the first: with three banners, cells 1 and 4 both
    // show banner 1.
    if (!banners_.empty()) cell->setBannerProperty(banners_[static_cast<std::size_t>(idx) % banners_.size()]);
    return cell;
}

engine::Size HomeBannerTableView::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

// --- Offsets and indexes ------------------------------------------------------------------------

float HomeBannerTableView::contentOffsetXFromIndex(ssize_t index) const {
    // Content moves left as the index grows: cell 0 rests at 60 and cell 3 at 60 - 3 * 520 =
    // -1500.
    return firstCellOffset_ - kCellWidth * static_cast<float>(index);
}

ssize_t HomeBannerTableView::indexFromContentOffsetX(float x) const {
    // Rounds to the nearest cell: -1500 gives 3, and -1240, halfway between cells 2 and 3, gives
    // 2.5 and so 3. The result is not limited to existing cells.
    return static_cast<ssize_t>(std::lround(-(x - firstCellOffset_) / kCellWidth));
}

ssize_t HomeBannerTableView::getCurrentIndex() const { return indexFromContentOffsetX(getContentOffset().x); }

void HomeBannerTableView::moveToIndex(ssize_t index, bool animated) {
    const engine::Vec2 target(contentOffsetXFromIndex(index), getContentOffset().y);
    if (animated) {
        setContentOffsetInDuration(target, kMoveSeconds);
    } else {
        setContentOffset(target);
    }
}

// Counts from the cell nearest to the present offset, so a push during a running move does not
// count from that move's destination.
void HomeBannerTableView::onLeftArrowPushed() { moveToIndex(getCurrentIndex() - 1, true); }

void HomeBannerTableView::onRightArrowPushed() { moveToIndex(getCurrentIndex() + 1, true); }

bool HomeBannerTableView::isTapCurrentCell(HomeBannerCellNode* cell, const engine::Vec2& location) const {
    return cell != nullptr && cell->getIdx() == getCurrentIndex() && cell->isTapBanner(location);
}

// --- Settling and wrapping ----------------------------------------------------------------------

void HomeBannerTableView::update(float dt) {
    if (banners_.empty()) return;
    const float previousX = lastOffset_.x;
    engine::Vec2 offset = getContentOffset();
    // Recorded before the drag check, so the first frame after a release measures speed against
    // the previous frame and not against the start of the drag.
    lastOffset_ = offset;
    if (isDragging()) return;
    const float speed = std::fabs(offset.x - previousX) / dt;
    // With a step of 3 the limit is 300 points per second, or 5 points in a frame of 1/60 second.
    // The negated form also returns when dt is zero and the speed is not a number.
    if (!(settleStep_ * 100 > speed)) return;
    const float target = contentOffsetXFromIndex(indexFromContentOffsetX(offset.x));
    if (offset.x != target) {
        // The step is cut off at the target, so it cannot overshoot and swing back: from -1490
        // towards -1500 it goes -1493, -1496, -1499, -1500. The cut also makes the exact
        // comparison below succeed.
        offset.x = offset.x < target ? std::min(offset.x + settleStep_, target) : std::max(offset.x - settleStep_, target);
        setContentOffset(offset);
    }
    if (offset.x == target) showSettledMarks(target);
}

bool HomeBannerTableView::hasSeveralBanners() const { return banners_.size() >= 2; }

void HomeBannerTableView::showSettledMarks(float targetX) {
    if (!hasSeveralBanners()) return;
    // The middle of the view in content coordinates. For a view 640 wide settled at -1500 this is
    // 320 + 1500 = 1820, the middle of cell 3.
    const engine::Vec2 centre(getViewSize().width / 2 - targetX, getViewSize().height / 2);
    // This runs every frame while settled; the visibility check keeps it from adding another blink
    // each time.
    if (arrowNode_ != nullptr && !arrowNode_->isVisible()) {
        arrowNode_->setPosition(centre);
        // The blink begins with a fade in, so the arrows start transparent.
        arrowNode_->setOpacity(0);
        arrowNode_->setVisible(true);
        arrowNode_->runAction(blinkForever());
    }
    if (sparkleNode_ != nullptr && !sparkleNode_->isVisible()) {
        sparkleNode_->setPosition(centre);
        sparkleNode_->setVisible(true);
    }
}

void HomeBannerTableView::contentOffsetChanged() {
    engine::TableView::contentOffsetChanged();
    scrollViewDidScroll();
}

void HomeBannerTableView::hideSettledMarks() {
    if (arrowNode_ != nullptr) {
        arrowNode_->setVisible(false);
        // Without this the old blink would go on and the next showing would add a second one to
        // it.
        arrowNode_->stopAllActions();
    }
    if (sparkleNode_ != nullptr) sparkleNode_->setVisible(false);
}

void HomeBannerTableView::scrollViewDidScroll() {
    if (!hasSeveralBanners()) return;
    hideSettledMarks();
    const float minX = getViewSize().width - getContentSize().width;
    // The width of one copy of the list. Shifting by it keeps the picture: three banners give
    // 1560, so offset 0 becomes -1560, three cells further on. At the other end, a view 640 wide
    // has minX -2480, which becomes -920, three cells back.
    const float half = static_cast<float>(numberOfCellsInTableView(this) / 2) * kCellWidth;
    const engine::Vec2 offset = getContentOffset();
    if (offset.x >= 0) {
        setContentOffset(engine::Vec2(-half, offset.y));
    } else if (offset.x <= minX) {
        setContentOffset(engine::Vec2(minX + half, offset.y));
    }
}

// --- Touches ------------------------------------------------------------------------------------

HomeBannerCellNode* HomeBannerTableView::cellUnder(const engine::Vec2& location) const {
    // The index is negative where no cell lies under the point, for instance beside a single
    // banner.
    const ssize_t index = indexFromOffset(getContainer()->convertToNodeSpace(location));
    return index < 0 ? nullptr : dynamic_cast<HomeBannerCellNode*>(cellAtIndex(index));
}

HomeBannerCellNode* HomeBannerTableView::currentCell() const {
    return dynamic_cast<HomeBannerCellNode*>(cellAtIndex(getCurrentIndex()));
}

bool HomeBannerTableView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    HomeBannerCellNode* cell = cellUnder(touch->getLocation());
    // Only the centred banner is enlarged; touching a neighbour that shows at the edge has no
    // effect on focus.
    if (isTapCurrentCell(cell, touch->getLocation())) cell->setBannerFocus(true);
    return engine::TableView::onTouchBegan(touch, event);
}

void HomeBannerTableView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    HomeBannerCellNode* cell = cellUnder(touch->getLocation());
    if (cell != nullptr && cell == currentCell()) cell->setBannerFocus(false);
    // A single banner cannot be dragged.
    if (hasSeveralBanners()) engine::TableView::onTouchMoved(touch, event);
}

void HomeBannerTableView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    HomeBannerCellNode* cell = currentCell();
    // A swipe that happens to end on the centred banner does not open it.
    if (!isTouchMoved() && isTapCurrentCell(cell, touch->getLocation())) {
        if (cell->getTapActionType() == HomeBannerCellNode::Transition) {
            kiv::playSoundEffect(SoundNames::SE_YES, false);
            // HomeLayer sets itself as the outro doer and drops its request delegates when the
            // outro starts, so a late banner answer cannot refill this cell before the callback
            // reads its target.
            if (outroDoer_ != nullptr) {
                outroDoer_->outroWithCallback(cell, callfunc_selector(HomeBannerCellNode::transitionToBannerPage));
            } else {
                cell->transitionToBannerPage();
            }
        } else if (cell->getTapActionType() == HomeBannerCellNode::OtherApp) {
            kiv::playSoundEffect(SoundNames::SE_YES, false);
            cell->launchOtherApp();
            // This screen stays when another application opens, so the banner must shrink again; a
            // transition leaves the screen instead.
            cell->setBannerFocus(false);
        }
    }
    engine::TableView::onTouchEnded(touch, event);
}
