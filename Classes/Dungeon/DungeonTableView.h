#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The table of the adventure lists (worlds, special areas, stages): a table view with a scroll
// indicator beside it. A touch that lands below the first row's start, where the rows were
// scrolled away from, is left to what lies beneath. Main thread only.
class DungeonTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderGap = 28;

    static DungeonTableView* create();
    bool init() override;

    ScrollSlider* getScrollSlider() const { return slider_; }
    // The lists play no outro of their own.
    void outro() {}

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    ScrollSlider* slider_ = nullptr;  // owned by the node tree
};
