#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The table of the present box, with a scroll indicator at its right edge. It bounces only when
// its rows are taller than its view. Main thread only.
class PresentTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSliderWidth = 6;

    static PresentTableView* create();
    bool init() override;

    void updateBouncable();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    ScrollSlider* slider_ = nullptr;  // owned by the node tree
};
