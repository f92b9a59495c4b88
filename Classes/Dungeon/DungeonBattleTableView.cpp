#include "Classes/Dungeon/DungeonBattleTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

namespace {

// The layout sets the real view size.
const engine::Size kInitialViewSize(200, 200);

}  // namespace

DungeonBattleTableView* DungeonBattleTableView::create() { return engine::create<DungeonBattleTableView>(); }

bool DungeonBattleTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void DungeonBattleTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    slider_ = ScrollSlider::create(this, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderWidth, 0));
    addChild(slider_);
}

// Equal heights do not bounce; the answer is not kept current, so ask again after a reload or
// resize.
void DungeonBattleTableView::updateBouncable() { setBounceable(getContentSize().height > getViewSize().height); }
