#pragma once

#include <string>
#include <vector>

#include "Classes/GuildMember.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class ChatGuildMyCell;
class ChatTableView;

// The member tab of the chat window: the player's own row with the presence buttons, the filter
// toggle and the mood box, over the list of guild members (all of them, or those online only, as
// the saved filter says). The list reloads every second, the own row every half second. Main
// thread only.
class ChatGuildMemberLayer : public engine::Layer,
                             public engine::SelectorResolver,
                             public engine::MemberAssigner,
                             public engine::NodeLoadedListener,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
public:
    static constexpr float kMemberListInterval = 1.0f;
    static constexpr float kMyInfoInterval = 0.5f;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 110;
    static constexpr int kAllMembers = 0;
    static constexpr int kOnlineOnly = 1;

    static ChatGuildMemberLayer* create();
    ChatGuildMemberLayer();

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

    void updateMemberList(float elapsed);
    void updateMyInfo(float elapsed);
    void toggleListingMode(engine::Ref* sender);
    void toOnline(engine::Ref* sender);
    void toBusy(engine::Ref* sender);
    void toAway(engine::Ref* sender);

    int getFilter() const { return filter_; }
    ChatTableView* getTableView() const { return table_; }
    ChatGuildMyCell* getMyInfo() const { return myInfo_; }

private:
    // The kept members the list shows, in the kept order.
    std::vector<const kiv::chat::GuildMember*> listedMembers() const;
    void changeStatus(int status);

    kiv::LayoutMemberBinder members_;
    engine::Node* container_ = nullptr;  // members from the layout
    ChatGuildMyCell* myInfo_ = nullptr;
    ChatTableView* table_ = nullptr;  // owned by the container
    int filter_ = kAllMembers;
};
