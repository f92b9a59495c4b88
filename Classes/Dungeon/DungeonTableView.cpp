/*
 * Adds a slider beside the table once the layout has given it its size, and filters touches by
 * where they start.
 */
#include "Classes/Dungeon/DungeonTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

namespace {

// The layout sets the real size.
const engine::Size kInitialViewSize(200, 200);

}  // namespace

DungeonTableView* DungeonTableView::create() { return engine::create<DungeonTableView>(); }

bool DungeonTableView::init() { return engine::TableView::init(nullptr, kInitialViewSize); }

void DungeonTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // A repeated load call must not add a second slider.
    if (slider_ != nullptr) return;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width + kSliderGap, 0));
    addChild(slider_);
}

bool DungeonTableView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Measured in the container's space, whose origin is its bottom edge: -1 is refused, 0 is
    // accepted.
    if (getContainer()->convertTouchToNodeSpace(touch).y < 0) return false;
    return engine::TableView::onTouchBegan(touch, event);
}
