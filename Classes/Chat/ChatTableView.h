#pragma once

#include "engine/ui/TableView.h"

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
};
