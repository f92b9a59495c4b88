/*
 * Builds a vertical table with its scroll indicator inside a container, and reloads it without
 * moving the rows in view.
 */
#include "Classes/Chat/ChatTableView.h"

#include "Classes/ScrollSlider.h"
#include "engine/base/Create.h"

ChatTableView* ChatTableView::createIn(engine::Node* container, engine::TableViewDataSource* dataSource,
                                       engine::TableViewDelegate* delegate, VerticalFillOrder order) {
    if (container == nullptr) return nullptr;
    const engine::Size size = container->getContentSize();
    auto* table = engine::create<ChatTableView>(dataSource, size);
    if (table == nullptr) return nullptr;
    table->setDelegate(delegate);
    table->setName("chatTable");
    table->setDirection(Direction::VERTICAL);
    table->setVerticalFillOrder(order);
    container->addChild(table);
    // The table is usable without the slider, so a failed creation is passed over.
    if (ScrollSlider* slider = ScrollSlider::create(table, kSliderWidth)) {
        slider->setPosition(engine::Vec2(size.width - kSliderInset, 0));
        table->addChild(slider, 0, -1);
    }
    return table;
}

// If the content grows from 600 to 680 at offset -100, the offset becomes -180. At offset 0 it
// becomes -80 and, when asked, slides back to 0.
void ChatTableView::reloadKeepingPlace(bool slideWhenAtBottom) {
    const float heightBefore = getContentSize().height;
    const float offsetBefore = getContentOffset().y;
    reloadData();
    setContentOffset(engine::Vec2(0, offsetBefore + (heightBefore - getContentSize().height)), false);
    if (slideWhenAtBottom && offsetBefore == 0) setContentOffsetInDuration(engine::Vec2::ZERO, kSlideDuration);
}
