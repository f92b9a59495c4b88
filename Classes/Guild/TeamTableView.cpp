#include "Classes/Guild/TeamTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

namespace {

const engine::Size kInitialViewSize(200, 200);

}  // namespace

TeamTableView* TeamTableView::create() { return engine::create<TeamTableView>(); }

bool TeamTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void TeamTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    if (slider_ != nullptr) return;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderInset, 0));
    addChild(slider_);
}
