#pragma once

#include "Classes/Present/PresentLayerBase.h"

namespace HomeApi {
class ReceivedPresent;
}  // namespace HomeApi

// The presents already received (layout "HomeCCB/ReceivedPresentLayer"), each with the check
// mark; a row's button shows that present's title and body again. The list is asked for once
// the layout has loaded. Main thread only.
class ReceivedPresentLayer : public PresentLayerBase {
public:
    static ReceivedPresentLayer* create();

    ReceivedPresentLayer();
    ~ReceivedPresentLayer() override;

    void onCellButtonPushed(engine::Ref* sender, engine::Control::EventType event) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

protected:
    void onStatusTogglePushed() override;
    void clearCollectionList() override;

private:
    HomeApi::ReceivedPresent* listRequest_;
};
