/*
 * Keeps a vertical table's scroll position sensible across reloads and attaches its scroll
 * indicator after loading.
 */
#include "Classes/Guild/TeamTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"
#include "engine/ui/TableViewDataSource.h"

namespace {

const engine::Size kInitialViewSize(200, 200);

}  // namespace

TeamTableView* TeamTableView::create() { return engine::create<TeamTableView>(); }

bool TeamTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void TeamTableView::reloadData() {
    engine::TableView::reloadData();
    // A missing data source counts as empty. wasEmpty_ starts out true, so the first filled reload
    // also scrolls to the top.
    const bool empty = getDataSource() == nullptr || getDataSource()->numberOfCellsInTableView(this) == 0;
    // The offset kept from an empty table would leave the new rows out of view.
    if (wasEmpty_ && !empty) scrollToTop();
    wasEmpty_ = empty;
}

void TeamTableView::scrollToTop() {
    // Offsets are measured from the bottom: a view 600 high with content 1000 high needs -400 to
    // show the first row.
    setContentOffset(engine::Vec2(getContentOffset().x, getViewSize().height - getContentSize().height));
}

void TeamTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // A repeated load keeps the existing slider instead of adding a second.
    if (slider_ != nullptr) return;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderInset, 0));
    addChild(slider_);
}
