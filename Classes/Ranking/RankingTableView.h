#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The guild ranking's rows, top down, with a scroll indicator along the right edge. The ranking
// screen is its data source and delegate. Main thread only.
class RankingTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kViewWidth = 580;
    static constexpr float kViewHeight = 539;
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderInset = 11;

    static RankingTableView* create();
    bool init() override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    ScrollSlider* slider_ = nullptr;  // owned by the node tree
};
