/*
 * Runs a per-frame state machine on top of the engine's table. While the node is on stage, update
 * looks at the content offset, puts a blank row past the last one once the rows are pulled far
 * enough, and calls the delegate when the finger lets go. scrolledToEnd_ and loading_ hold that
 * state, and setLoadingCellIsEnabled(false) must be called to arm it again. Touches stay off from
 * layout loading until the first reloadData.
 */
#include "Classes/Mission/MissionTableView.h"

#include "Classes/Mission/MissionTableViewDelegate.h"
#include "Classes/ScrollSlider.h"
#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/TableViewCell.h"

namespace {

// The layout sets the real size.
const engine::Size kInitialViewSize(200, 200);
const engine::Size kEmptyCellSize(580, 106);

}  // namespace

MissionTableView* MissionTableView::create() { return engine::create<MissionTableView>(); }

bool MissionTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setLoadingCellIsEnabled(false);
    // The table has no data source yet, so getCellSize falls back to kEmptyCellSize and the limit
    // becomes 106. It is not measured again when real rows arrive.
    offsetLimit_ = getCellSize().height;
    return true;
}

// The pointer is kept twice: the base class uses it as a plain table delegate, startLoading needs
// the mission type. Null is accepted, and then nobody is told of the end.
void MissionTableView::setMissionDelegate(MissionTableViewDelegate* delegate) {
    missionDelegate_ = delegate;
    setDelegate(delegate);
}

void MissionTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The layout's size reaches the scrolling content; it is the size of the view.
    const engine::Size laidOut = getContainer()->getContentSize();
    // An empty size would leave nothing to see, so the initial 200 x 200 stays in that case.
    if (laidOut.width > 0 && laidOut.height > 0) setViewSize(laidOut);
    setTouchEnabled(false);
}

void MissionTableView::onEnter() {
    engine::TableView::onEnter();
    scheduleUpdate();
}

void MissionTableView::onExit() {
    unscheduleUpdate();
    engine::TableView::onExit();
}

engine::Size MissionTableView::getCellSize() {
    engine::TableViewCell* first = cellAtIndex(0);
    return first != nullptr ? first->getContentSize() : kEmptyCellSize;
}

// The upper limit is one row above zero, which leaves room for the blank row below the last one.
engine::Vec2 MissionTableView::maxContainerOffset() const { return engine::Vec2(0, offsetLimit_); }

// A view 400 high over content 1000 high at scale 1 gives -600, the offset that shows the top
// rows.
engine::Vec2 MissionTableView::minContainerOffset() const {
    const engine::Size content = getContainer()->getContentSize();
    const float scale = getContainer()->getScale();
    return engine::Vec2(getViewSize().width - content.width * scale, getViewSize().height - content.height * scale);
}

void MissionTableView::reloadData() {
    // Both values are read before the base reload, which may replace the cells and move the
    // offset.
    const bool hadCells = cellAtIndex(0) != nullptr;
    const float keptY = getContentOffset().y;
    engine::TableView::reloadData();
    if (hadCells) setContentOffset(engine::Vec2(getContentOffset().x, keptY));
    // The slider is made on the first reload, when the view has its laid-out size. If creation
    // fails the pointer stays null and the next reload tries again.
    if (slider_ == nullptr) {
        slider_ = ScrollSlider::create(this, kSliderWidth);
        if (slider_ != nullptr) {
            slider_->setPosition(engine::Vec2(getViewSize().width - kSliderInset, 0));
            addChild(slider_);
        }
    } else {
        slider_->adjustSliderFrameTopAndBottomInsets(0, 0);
    }
    setTouchEnabled(true);
}

// --- The rows pulled past their end -----------------------------------------------------------

void MissionTableView::setLoadingCellIsEnabled(bool enabled) {
    scrolledToEnd_ = enabled;
    if (!enabled) {
        // Clearing both flags lets the next pull call the delegate again. The pointer is dropped
        // because removal from the parent may free the row.
        loading_ = false;
        if (loadingRow_ != nullptr) loadingRow_->removeFromParent();
        loadingRow_ = nullptr;
        return;
    }
    if (loadingRow_ != nullptr) return;
    const engine::Size cell = getCellSize();
    loadingRow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), cell.width, cell.height);
    if (loadingRow_ == nullptr) return;
    // Row zero of the container starts at y 0, so the blank row sits directly below it, outside
    // the content size.
    loadingRow_->setPosition(engine::Vec2(0, -cell.height));
    getContainer()->addChild(loadingRow_);
}

void MissionTableView::startLoading() {
    // Set before the delegate is called: a delegate that answers at once with
    // setLoadingCellIsEnabled(false) would otherwise have its reset overwritten.
    loading_ = true;
    if (loadingRow_ != nullptr) loadingRow_->runAction(engine::FadeIn::create(kLoadingFadeSeconds));
    if (missionDelegate_ != nullptr) missionDelegate_->tableViewDidScrollToEnd(this);
}

void MissionTableView::checkEndScrolling() {
    if (scrolledToEnd_) return;
    // Half a row is enough: with rows 106 high, the end counts as reached at an offset of 53.
    if (getContentOffset().y >= getCellSize().height / 2) setLoadingCellIsEnabled(true);
}

void MissionTableView::checkLoading() {
    // loading_ keeps this from firing on every frame after the release.
    if (scrolledToEnd_ && !loading_ && !isDragging()) startLoading();
}

void MissionTableView::updateBouncable() {
    // A list that fits into its view does not bounce.
    setBounceable(getContainer()->getContentSize().height > getViewSize().height);
}

void MissionTableView::update(float) {
    checkEndScrolling();
    checkLoading();
    updateBouncable();
}
