#pragma once

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

namespace engine {
class LayerColor;
}

class MissionTableViewDelegate;
class ScrollSlider;

// The mission list's table: a reload keeps the vertical offset (but the first one after the
// table was empty), the rows may be pulled one row past their end, which tells the delegate once
// the drag is over, and a scroll indicator runs at the right edge. Main thread only.
class MissionTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderInset = 12;
    static constexpr float kLoadingFadeSeconds = 0.25f;

    static MissionTableView* create();
    bool init() override;

    // Also the one the scroll handler of the rows pulled past their end is told.
    void setMissionDelegate(MissionTableViewDelegate* delegate);

    engine::Size getCellSize();
    void setLoadingCellIsEnabled(bool enabled);
    void startLoading();
    void checkEndScrolling();
    void checkLoading();
    engine::Vec2 maxContainerOffset() const override;
    engine::Vec2 minContainerOffset() const override;
    void updateBouncable();
    void reloadData();
    bool isLoading() const { return loading_; }
    bool isScrolledToEnd() const { return scrolledToEnd_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    MissionTableViewDelegate* missionDelegate_ = nullptr;
    bool scrolledToEnd_ = false;
    bool loading_ = false;
    float offsetLimit_ = 0;
    ScrollSlider* slider_ = nullptr;         // owned by the node tree
    engine::LayerColor* loadingRow_ = nullptr;  // owned by the node tree while shown
};
