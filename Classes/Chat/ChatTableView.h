#pragma once

#include <utility>

#include "Classes/KivScene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

// The table of a chat window tab: the tab's container's size, the tab as data source and
// delegate, a scroll indicator along its right edge. Main thread only.
class ChatTableView : public engine::TableView {
public:
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderInset = 10;
    static constexpr float kSlideDuration = 0.2f;

    // Added to the container; null when out of memory.
    static ChatTableView* createIn(engine::Node* container, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate, VerticalFillOrder order);

    // Reloads and moves the offset by the change of the content height, so that the rows in view
    // stay where they were. With slideWhenAtBottom, a table that was at the bottom then scrolls
    // back to it over 0.2 s, so that new rows slide in.
    void reloadKeepingPlace(bool slideWhenAtBottom);

    // A plain row: a dequeued cell emptied of its children, or a new one, holding a node of class
    // Row read from the layout and placed at half its own size; the node is null when the layout
    // cannot be read as one.
    template <class Row>
    static std::pair<engine::TableViewCell*, Row*> plainRow(engine::TableView* table, const char* layout) {
        engine::TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) cell = engine::TableViewCell::create();
        cell->removeAllChildren();
        auto* row = dynamic_cast<Row*>(kiv::createNodeFromCCB(layout));
        if (row != nullptr) {
            const engine::Size size = row->getContentSize();
            row->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            cell->addChild(row);
        }
        return {cell, row};
    }
};
