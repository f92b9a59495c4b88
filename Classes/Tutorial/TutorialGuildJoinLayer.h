#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamAssignToRecommended;
class TeamAssignToRequested;
class TeamSummary;
}  // namespace HomeApi

class MainMenuLayer;
class MainStatusBar;

// The tutorial's last screen (layout "tutorial/TutorialGuildJoinLayer", step "T200_0150" once
// loaded): the player types the id of a guild to join, or lets the server put them in a
// recommended one. A join ends the tutorial ("TEND") and its popup's OK leads to the login; an
// application to a guild that approves applicants is followed by a recommended join. A guild
// that is full or unknown says so and the player may try again; a failure ends the tutorial
// without a guild and leads to the login after its popup. While a request is out, input is off.
// Main thread only.
class TutorialGuildJoinLayer : public QVLayer, public PopupLayerDelegate {
public:
    enum ResultType { Joined = 0, Applied = 1 };

    static constexpr const char* kSource = "jni/../../Classes/Tutorial/TutorialGuildJoinLayer";
    static constexpr const char* kShownStepId = "T200_0150";
    static constexpr const char* kOpenPopTimeline = "OpenPop";
    // Answers of the recommended join other than a join or "already in a guild" are asked again
    // this many times before the screen gives up.
    static constexpr int kMostRecommendedRepeats = 3;
    static constexpr int kSucceededStatus = 1;  // a summary found
    static constexpr int kJoinedStatus = 1;
    static constexpr int kAppliedStatus = 2;
    static constexpr int kNoSuchGuildStatus = -3;
    static constexpr int kGuildFullStatus = -4;
    static constexpr const char* kJoinedFormat = "ギルド\n「%s」\nに加入しました!";
    static constexpr const char* kAppliedFormat = "ギルド\n「%s」\nに加入申請しました!\nおすすめギルドに加入します";
    static constexpr const char* kGuildFullBody = "メンバーが満員のため加入できませんでした";
    static constexpr const char* kNoSuchGuildBody = "ギルドが見つかりませんでした";
    static constexpr const char* kOtherRefusalBody = "エラーが発生しました";
    static constexpr const char* kFailureTitle = "エラー";
    static constexpr const char* kFailureBody = "ギルド加入に失敗しました";

    static TutorialGuildJoinLayer* create();

    TutorialGuildJoinLayer();
    ~TutorialGuildJoinLayer() override;
    TutorialGuildJoinLayer(const TutorialGuildJoinLayer&) = delete;
    TutorialGuildJoinLayer& operator=(const TutorialGuildJoinLayer&) = delete;

    void onGuildSearchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRecommendedGuildPushed(engine::Ref* sender, engine::Control::EventType event);
    void pushPopupOKButton(engine::Ref* sender, engine::Control::EventType event);

    // The result popup in place of the selection, showing the text.
    void openResultPopup(const std::string& text, ResultType type);
    // The joined popup; the tutorial ends.
    void openAssignPopup(const std::string& guildName);
    // The applied popup, whose OK asks for a recommended guild.
    void openApplyPopup(const std::string& guildName);
    void transitionToLogin();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    // Any plain failure, and a summary that did not answer 1: the tutorial ends without a guild.
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

    engine::EditBox* getGuildIdBox() const { return guildIdBox_; }
    ResultType getResultType() const { return resultType_; }
    // How many times the recommended join has been asked again since the player last asked.
    int getRecommendedRepeats() const { return recommendedRepeats_; }

private:
    void setUpEditBox();
    void setUpMenus();
    void sendRequestedJoin(int teamId);
    // The player's own ask: the count of repeats starts again.
    void askForRecommendedGuild();
    void sendRecommendedJoin();
    void sendSummary(int teamId);
    void requestedJoinCompleted(int status);
    void recommendedJoinCompleted(int status);
    void summaryCompleted(int status);
    void releaseAllRequests();

    kiv::LayoutMemberBinder members_;
    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    engine::Label* guildNameLabel_ = nullptr;
    engine::Node* guildNameNode_ = nullptr;
    engine::Node* guildJoinedPopup_ = nullptr;
    engine::Node* guildSelectionPopup_ = nullptr;
    engine::Node* inputNode_ = nullptr;
    engine::Node* guildSearchButton_ = nullptr;
    engine::Node* recommendedGuildButton_ = nullptr;

    engine::EditBox* guildIdBox_ = nullptr;  // owned by the node tree
    HomeApi::TeamAssignToRequested* requestedJoin_ = nullptr;  // owned, each at most one
    HomeApi::TeamAssignToRecommended* recommendedJoin_ = nullptr;
    HomeApi::TeamSummary* summary_ = nullptr;
    ResultType resultType_ = Joined;
    int recommendedRepeats_ = 0;
};
