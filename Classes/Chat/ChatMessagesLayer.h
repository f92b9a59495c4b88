#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class ChatBar;
class ChatTableView;

// The messages tab of the chat window: the guild's messages as bubbles, the newest at the
// bottom, and a row at the top that asks the chat server for older ones. Every 0.3 s it reloads
// when the number of kept messages changed, keeping in place what the player looks at (new
// messages slide in when the player was at the bottom). Row heights are measured once per message
// for the whole program. An invitation card's join leads into the party room. Main thread only.
class ChatMessagesLayer : public engine::Layer,
                          public engine::SelectorResolver,
                          public engine::MemberAssigner,
                          public engine::NodeLoadedListener,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    static constexpr float kRefreshInterval = 0.3f;
    static constexpr float kRowWidth = 586;
    static constexpr int kLoadingRowHeight = 100;
    static constexpr const char* kLoadingText = "タップして読み込む";

    // From a message's uuid to the height of its row; entries are never removed.
    static std::unordered_map<std::string, int> _chatHeights;
    // How many bubbles were built only to measure a row, over the program's life.
    static int measuredBubbles() { return measuredBubbles_; }

    static ChatMessagesLayer* create();
    ChatMessagesLayer();

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

    void updateChat(float elapsed);
    int getLoadingCellIndex() const;
    bool isLoadingCellIndex(int idx) const { return idx == getLoadingCellIndex(); }
    engine::TableViewCell* loadingCellAtIndex(engine::TableView* table);
    engine::TableViewCell* chatCellAtIndex(engine::TableView* table, int idx);
    // The chat bar holding the window of this tab, or null.
    ChatBar* getChatBar() const;
    void transitionToPartyRoom(int roomId);

    ChatTableView* getTableView() const { return table_; }

private:
    static int rowHeightOf(int messageIndex);
    // Brings the rows' heights in line with the store before a reload: the messages that came at
    // either end are looked up, anything else rebuilds the list.
    void refreshRowHeights();
    bool extendRowHeights();
    static void tintChildren(engine::Node* cell, bool highlighted);
    void createTable();

    static int measuredBubbles_;

    kiv::LayoutMemberBinder members_;
    engine::Node* container_ = nullptr;  // member from the layout
    ChatTableView* table_ = nullptr;  // owned by the container
    int lastCount_ = 0;
    std::string lastOldestUuid_;
    // The height of each row of the store as the last reload read it, newest first, with the
    // uuids at its two ends.
    std::deque<int> rowHeights_;
    std::string heightsNewestUuid_;
    std::string heightsOldestUuid_;
};
