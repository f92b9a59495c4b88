#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class ScrollSlider;

// The vertical table of the guild's lists (members, applicants, guilds, players) with a scroll
// indicator along its right edge. The owning screen is the data source. A reload keeps the
// reader's place, except that rows arriving in an empty table show from the top. Main thread only.
class TeamTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderInset = 12;

    static TeamTableView* create();
    bool init() override;

    ScrollSlider* getScrollSlider() const { return slider_; }
    void reloadData();
    // Shows the first rows.
    void scrollToTop();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    ScrollSlider* slider_ = nullptr;  // owned by the node tree
    bool wasEmpty_ = true;
};
