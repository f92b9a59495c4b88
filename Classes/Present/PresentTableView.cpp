#include "Classes/Present/PresentTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

namespace {

// The layout sets the real size.
const engine::Size kInitialViewSize(200, 200);

}  // namespace

PresentTableView* PresentTableView::create() { return engine::create<PresentTableView>(); }

bool PresentTableView::init() { return engine::TableView::init(nullptr, kInitialViewSize); }

void PresentTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The layout's size reaches the scrolling content; it is the size of the view.
    const engine::Size laidOut = getContainer()->getContentSize();
    if (laidOut.width > 0 && laidOut.height > 0) setViewSize(laidOut);
    if (slider_ != nullptr) return;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderWidth, 0));
    addChild(slider_);
}

void PresentTableView::updateBouncable() { setBounceable(getContainer()->getContentSize().height > getViewSize().height); }
