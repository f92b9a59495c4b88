#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class AnimationManager;
class Event;
class Label;
class Touch;
}  // namespace engine

namespace HomeApi {
class TeamApply;
class TeamCancelApply;
}  // namespace HomeApi

class Team;
class TeamApplyPopupLayerDelegate;

// The confirmation and result popup that joins a guild that takes everyone, applies to one whose
// leader approves, or withdraws an application (layouts "TeamCCB/TeamJoinPopupLayer",
// "TeamCCB/TeamApplyPopupLayer", "TeamCCB/TeamCancelApplyPopupLayer"). The confirmation sends one
// request behind the popup's own indicator; the result tells the delegate how it was closed.
// While shown it swallows every touch and the back key; outside the confirmation a touch closes
// it, outside the result it acts as the result's info button. While the request runs or one of
// its timelines plays, touches and buttons do nothing. The opener adds it as a child and keeps
// the guild alive. Main thread only.
class TeamApplyPopupLayer : public QVLayer {
public:
    enum RequestType { Join = 0, Apply = 1, CancelApply = 2 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamApplyPopupLayer";
    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr const char* kConfirmOut = "ConfirmOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";
    // The popup's own activity indicator: tag and z order.
    static constexpr int kIndicatorTag = 10000;
    static constexpr int kJoined = 1;
    static constexpr int kApplied = 2;
    static constexpr int kGuildFull = -4;
    static constexpr int kAlreadyInGuild = -2;

    // For the loader.
    static TeamApplyPopupLayer* create();
    // Reads the layout of the type; null when it cannot be read.
    static TeamApplyPopupLayer* create(TeamApplyPopupLayerDelegate* delegate, Team* team, RequestType type);
    static const char* layoutNameOf(RequestType type);

    TeamApplyPopupLayer();
    ~TeamApplyPopupLayer() override;
    TeamApplyPopupLayer(const TeamApplyPopupLayer&) = delete;
    TeamApplyPopupLayer& operator=(const TeamApplyPopupLayer&) = delete;

    bool init() override;

    // Not retained.
    TeamApplyPopupLayerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(TeamApplyPopupLayerDelegate* delegate) { delegate_ = delegate; }
    // Not retained: the opener keeps the guild alive while the popup is shown.
    Team* getTeam() const { return team_; }
    void setTeam(Team* team) { team_ = team; }
    // Shows the guild's name on the confirmation and the result.
    void setTeamInfo(Team* team);
    RequestType getRequestType() const { return requestType_; }
    void setRequestType(RequestType type) { requestType_ = type; }
    // The status of the last answer; 0 before any.
    int getStatus() const { return status_; }

    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultInfoPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;
    // The back key does nothing while the popup is up.
    void registerBackKeyListener() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void applyCompleted(int status);
    void cancelCompleted(int status);
    void showFailure(const char* heading);
    // Input waits for the request and for the popup's own timelines.
    bool isBusy() const;
    bool isTimelineRunning() const;
    void playTimeline(const char* name);
    void removePopup();
    engine::AnimationManager* timelines() const;

    kiv::LayoutMemberBinder members_;
    engine::Node* confirmPopup_ = nullptr;  // members from the layout
    engine::Node* resultPopup_ = nullptr;
    engine::Label* confirmTeamName_ = nullptr;
    engine::Label* resultTeamName_ = nullptr;
    engine::Label* resultHeading_ = nullptr;

    TeamApplyPopupLayerDelegate* delegate_ = nullptr;
    Team* team_ = nullptr;  // not owned
    RequestType requestType_ = Join;
    HomeApi::TeamApply* applyRequest_ = nullptr;  // owned
    HomeApi::TeamCancelApply* cancelRequest_ = nullptr;  // owned
    int status_ = 0;
    // The result has been closed by a touch outside it; its touches are over.
    bool closedByTouch_ = false;
};
