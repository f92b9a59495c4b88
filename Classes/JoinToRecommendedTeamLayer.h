#pragma once

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class TeamAssignToRecommended;
}

// The recommended-guild screen (layout "TeamCCB/JoinToRecommendedTeam"), where the failure
// routing sends a player who belongs to no guild: it says so, asks the server to assign the
// recommended guild, tells the outcome and starts over at the version check; when the request
// fails or is refused, its error popup leads back to the title. Main thread only.
class JoinToRecommendedTeamLayer : public QVLayer, public PopupLayerDelegate {
public:
    enum Step { Asking = 0, Joined = 1, AlreadyInGuild = 2, Failed = 3 };

    static constexpr const char* kAskTitle = "ギルド未所属です";
    static constexpr const char* kAskBody = "おすすめギルドに加入します";
    static constexpr const char* kJoinedTitle = "おすすめギルドに所属しました";
    static constexpr const char* kAlreadyTitle = "ギルドに所属済みでした";
    static constexpr const char* kRelogBody = "再ログインします";

    static JoinToRecommendedTeamLayer* create();

    JoinToRecommendedTeamLayer() = default;
    ~JoinToRecommendedTeamLayer() override;
    JoinToRecommendedTeamLayer(const JoinToRecommendedTeamLayer&) = delete;
    JoinToRecommendedTeamLayer& operator=(const JoinToRecommendedTeamLayer&) = delete;

    bool init() override;
    Step getStep() const { return step_; }

    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    void onExit() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    HomeApi::TeamAssignToRecommended* request_ = nullptr;  // owned
    Step step_ = Asking;
};
