#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The notice list's table: top-down rows, untouchable until the list has data, and a scroll
// indicator from its first reload. A reload keeps the reader's place once the table has shown
// rows. Main thread only.
class InfoTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kMaxOffsetY = 40;
    static constexpr float kSliderWidth = 6;

    static InfoTableView* create();
    bool init() override;

    void reloadData();
    engine::Vec2 maxContainerOffset() const override;
    ScrollSlider* getScrollSlider() const { return slider_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool wasEmpty_ = true;
    ScrollSlider* slider_ = nullptr;  // owned by the node tree
};
