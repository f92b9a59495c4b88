#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class RankingCellNodeDelegate;

// One guild of the ranking (layout "HomeCCB/RankingCellNode"): place, names, score, members and
// id over a background by place; its leader's icon held 0.2 s opens the leader's profile, its
// info button the guild's details. Main thread only.
class RankingCellNode : public engine::TableViewCell,
                        public engine::MemberAssigner,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Ranking/RankingCellNode";
    static constexpr float kLongTouchSeconds = 0.2f;

    static RankingCellNode* create();

    RankingCellNode();

    void setDelegate(RankingCellNodeDelegate* delegate) { delegate_ = delegate; }
    int getLeaderUserId() const { return leaderUserId_; }
    void setLeaderUserId(int userId) { leaderUserId_ = userId; }
    // A pending hold of the icon comes to nothing.
    void cancelLongTouch();
    bool isLongTouchPending() const { return longTouchPending_; }

    void onInfoButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLeaderIconPushed(engine::Ref* sender, engine::Control::EventType event);

    engine::Label* nameLabel1 = nullptr;  // members from the layout
    engine::Label* nameLabel2 = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* memberCountLabel = nullptr;
    engine::Label* teamIdLabel = nullptr;
    engine::Sprite* bgDefault = nullptr;
    engine::Sprite* bg1 = nullptr;
    engine::Sprite* bg2 = nullptr;
    engine::Sprite* bg3 = nullptr;
    engine::Sprite* bgOwn = nullptr;
    engine::ControlButton* leaderButton = nullptr;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void longTouch();

    kiv::LayoutMemberBinder members_;
    RankingCellNodeDelegate* delegate_ = nullptr;  // not owned
    int leaderUserId_ = -1;
    bool longTouchPending_ = false;
};
