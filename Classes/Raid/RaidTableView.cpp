/*
 * Builds the vertical, top-down table and hangs its scroll indicator on the table itself. The
 * holder is used unchecked, so it must not be null.
 */
#include "Classes/Raid/RaidTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/ui/TableView.h"

namespace Raid {

engine::TableView* addTableView(engine::Node* holder, engine::TableViewDataSource* dataSource, const engine::Size& size) {
    engine::TableView* table = engine::TableView::create(dataSource, size);
    if (table == nullptr) return nullptr;
    table->setDirection(engine::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    holder->addChild(table);
    // Without an indicator the table is still returned, since it already hangs in the holder.
    if (ScrollSlider* slider = ScrollSlider::create(table, kSliderWidth)) {
        slider->setPosition(engine::Vec2(size.width - kSliderRightMargin, 0));
        table->addChild(slider);
    }
    return table;
}

}  // namespace Raid
