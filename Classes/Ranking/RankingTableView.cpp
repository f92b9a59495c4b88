/*
 * Sets up a fixed-size vertical table without a data source, which the owning screen must supply,
 * and adds its scroll indicator after loading.
 */
#include "Classes/Ranking/RankingTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

RankingTableView* RankingTableView::create() { return engine::create<RankingTableView>(); }

bool RankingTableView::init() {
    if (!engine::TableView::init(nullptr, engine::Size(kViewWidth, kViewHeight))) return false;
    setDirection(Direction::VERTICAL);
    setVerticalFillOrder(VerticalFillOrder::TOP_DOWN);
    return true;
}

void RankingTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    setViewSize(engine::Size(kViewWidth, kViewHeight));
    // A repeated load keeps the existing slider instead of adding a second one.
    if (slider_ != nullptr) return;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderInset, 0));
    addChild(slider_);
}
