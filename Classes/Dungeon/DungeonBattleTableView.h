#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The table of the joinable battles (member "tableView" of "DungeonCCB/DungeonBattleSelectLayer"):
// a scroll indicator beside its right edge once its layout has loaded, and bouncing only when
// its rows are taller than its view. Main thread only.
class DungeonBattleTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSliderWidth = 6;

    static DungeonBattleTableView* create();
    bool init() override;

    // Bounces exactly when the content is taller than the view.
    void updateBouncable();
    ScrollSlider* getScrollSlider() const { return slider_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    ScrollSlider* slider_ = nullptr;  // a child
};
