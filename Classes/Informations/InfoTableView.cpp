/*
 * Builds a vertical, top-down table that loads with touch off and keeps its scroll offset across
 * reloads. Each reload records whether the container came out empty, and the next one reads that
 * to decide whether the old offset is worth restoring.
 */
#include "Classes/Informations/InfoTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

namespace {

const engine::Size kInitialViewSize(200, 200);

}  // namespace

InfoTableView* InfoTableView::create() { return engine::create<InfoTableView>(); }

bool InfoTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setDirection(Direction::VERTICAL);
    setVerticalFillOrder(VerticalFillOrder::TOP_DOWN);
    return true;
}

void InfoTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) { setTouchEnabled(false); }

engine::Vec2 InfoTableView::maxContainerOffset() const { return engine::Vec2(0, kMaxOffsetY); }

void InfoTableView::reloadData() {
    const float offsetY = getContentOffset().y;
    engine::TableView::reloadData();
    if (!wasEmpty_) setContentOffset(engine::Vec2(getContentOffset().x, offsetY));
    wasEmpty_ = getContainer()->getChildrenCount() == 0;
    // Made on the first reload and placed by the view size in force then; if creation fails, the
    // next reload tries again.
    if (slider_ == nullptr) {
        slider_ = ScrollSlider::create(this, kSliderWidth);
        if (slider_ != nullptr) {
            slider_->setPosition(engine::Vec2(getViewSize().width - kSliderWidth, 0));
            addChild(slider_, 0);
        }
    }
}
