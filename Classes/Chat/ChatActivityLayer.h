#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class ChatTableView;

// The activity tab of the chat window: the guild's activity lines, the newest at the bottom,
// reloaded every 2 s without moving what the player looks at (new lines slide in when the player
// was at the bottom). Main thread only.
class ChatActivityLayer : public engine::Layer,
                          public engine::SelectorResolver,
                          public engine::MemberAssigner,
                          public engine::NodeLoadedListener,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    static constexpr float kRefreshInterval = 2.0f;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 130;

    static ChatActivityLayer* create();
    ChatActivityLayer();

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

    void updateActivities(float elapsed);
    ChatTableView* getTableView() const { return table_; }

private:
    kiv::LayoutMemberBinder members_;
    engine::Node* container_ = nullptr;  // member from the layout
    ChatTableView* table_ = nullptr;     // owned by the container
};
