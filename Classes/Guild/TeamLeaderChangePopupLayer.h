#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
}  // namespace engine

namespace HomeApi {
class TeamTransfer;
}

class Member;
class Team;
class TeamLeaderChangePopupLayerDelegate;
class TeamMemberCell;

// The leader's confirmation that the guild goes to a member (layout
// "TeamCCB/TeamLeaderChangePopupLayer"), the hand-over request behind its own indicator and the
// result, whose closing tells the delegate once. It takes every touch while shown: outside the
// confirmation it closes the popup, outside the result it acts as the result's OK; while a
// timeline plays no touch reaches any node, and while the request runs touches do nothing. The
// opener keeps the guild and the member alive while it is shown. Main thread only.
class TeamLeaderChangePopupLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamLeaderChangePopupLayer";
    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr const char* kConfirmOut = "ConfirmOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";
    // The popup's own activity indicator: tag and z order.
    static constexpr int kIndicatorTag = 10000;

    // Null when the layout cannot be read.
    static TeamLeaderChangePopupLayer* create(TeamLeaderChangePopupLayerDelegate* delegate, Team* team, Member* member);
    static TeamLeaderChangePopupLayer* create();

    TeamLeaderChangePopupLayer();
    ~TeamLeaderChangePopupLayer() override;
    TeamLeaderChangePopupLayer(const TeamLeaderChangePopupLayer&) = delete;
    TeamLeaderChangePopupLayer& operator=(const TeamLeaderChangePopupLayer&) = delete;

    TeamLeaderChangePopupLayerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(TeamLeaderChangePopupLayerDelegate* delegate) { delegate_ = delegate; }
    Team* getTeam() const { return team_; }
    void setTeam(Team* team) { team_ = team; }
    Member* getMember() const { return member_; }
    void setMember(Member* member) { member_ = member; }
    void setTeamInfo(Team* team);
    void setMemberInfo(Member* member);
    // Whether the last answer of the hand-over was a success.
    bool isTransferSuccess() const;

    void playAnimation(const std::string& name);
    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOKPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void transferCompleted(int status);
    bool isTimelinePlaying() const;
    void removePopup();

    kiv::LayoutMemberBinder members_;
    engine::Node* confirmPopup_ = nullptr;  // members from the layout
    engine::Node* resultPopup_ = nullptr;
    engine::Label* confirmHeading_ = nullptr;
    engine::Label* resultHeading_ = nullptr;
    TeamMemberCell* memberInfo_ = nullptr;

    TeamLeaderChangePopupLayerDelegate* delegate_ = nullptr;  // not owned
    Team* team_ = nullptr;                                    // not owned
    Member* member_ = nullptr;                                // not owned
    HomeApi::TeamTransfer* transferRequest_ = nullptr;        // owned
};
