#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/TouchDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class Team;
class TeamInfoCellNodeDelegate;

// One guild's summary in a guild list (layout "TeamCCB/TeamInfoCellNode"): name, introduction,
// members, level, id, accept policy, the four recruiting conditions and the leader's icon, with
// a detail button, a join / apply / withdraw button and, for scout offers, accept and refuse
// buttons. Inside a scroll view the detail and request buttons count only where they are in
// view. Holding the leader's icon for 0.2 s tells the delegate; the icon's own touch handling is
// replaced by the cell's, which takes a touch only on the icon and never swallows it. The
// scout-offer members and the request button are optional in a layout. Main thread only.
class TeamInfoCellNode : public engine::TableViewCell,
                         public engine::MemberAssigner,
                         public engine::SelectorResolver,
                         public engine::NodeLoadedListener,
                         public kiv::TouchDelegate {
public:
    enum RequestButtonType { Join = 0, Apply = 1, Withdraw = 2 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamInfoCellNode";
    static constexpr float kLongPressSeconds = 0.2f;
    static constexpr int kConditionCount = 4;
    static constexpr const char* kAutoPolicyImage = "team/acceptPolicy_auto.png";
    static constexpr const char* kManualPolicyImage = "team/acceptPolicy_manual.png";
    static constexpr const char* kScoutFromFormat = "ギルド: %s %sさんからスカウトされました";

    static TeamInfoCellNode* create();

    TeamInfoCellNode();

    // Not retained; the guild is not kept either.
    void setTeamInfo(Team* team);
    void setRequestButton(RequestButtonType type);
    // Not retained; none by default.
    TeamInfoCellNodeDelegate* getDelegate() const { return delegate_; }
    void setDelegate(TeamInfoCellNodeDelegate* delegate) { delegate_ = delegate; }
    engine::ControlButton* getJoinButton() const { return joinButton_; }
    void longTouch(float elapsed);
    // The guild lists' answer to a held icon: the yes sound and the profile popup of the guild's
    // leader, added to the parent.
    static void showLeaderProfile(engine::Node* parent, const Team& team);
    // The texts of the guild's minimum level, two atmospheres and play time.
    static std::array<std::string, kConditionCount> conditionTexts(const Team& team);
    // Whether the button lies in the visible part of the enclosing scroll view (or there is none).
    bool isButtonContainedInView(engine::Node* button) const { return isButtonInScrollView(this, button); }
    // Whether a cell's button counts as pushed: the cell's parent's parent is a scroll view and
    // the points at one and two thirds of the button's height on its vertical centre line both
    // lie in the view's visible rectangle (always, outside a scroll view).
    static bool isButtonInScrollView(const engine::Node* cell, engine::Node* button);

    void onDetailPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRequestPushed(engine::Ref* sender, engine::Control::EventType event);
    void onScoutAcceptPushed(engine::Ref* sender, engine::Control::EventType event);
    void onScoutDenyPushed(engine::Ref* sender, engine::Control::EventType event);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void registerTouchListener();
    void showLeaderIcon(int unitId);

    kiv::LayoutMemberBinder members_;
    kiv::LayoutMemberBinder optionalMembers_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Label* teamLabel_ = nullptr;
    engine::Label* memberLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* idLabel_ = nullptr;
    engine::Label* scoutFromLabel_ = nullptr;
    engine::Sprite* acceptPolicy_ = nullptr;
    engine::Label* conditionLabels_[kConditionCount] = {};
    engine::ControlButton* faceIcon_ = nullptr;
    engine::ControlButton* joinButton_ = nullptr;
    engine::ControlButton* infoButton_ = nullptr;
    engine::ControlButton* acceptButton_ = nullptr;
    engine::ControlButton* denyButton_ = nullptr;

    TeamInfoCellNodeDelegate* delegate_ = nullptr;
    bool pressed_ = false;
};
