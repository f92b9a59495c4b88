#pragma once

#include <functional>
#include <string>

#include "Classes/Guild/ConditionPickers.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

namespace HomeApi {
class UserCommentUpdate;
class UserRegistProfile;
}  // namespace HomeApi

class MainMenuLayer;
class TouchSwallowLayer;

// A player's own scout profile (layout "TeamCCB/TeamScoutProfileLayer", "スカウト登録"): four
// recruiting wishes and a comment, registered together; the wishes are kept in the user-default
// store and the comment in the signed-in player only once both requests succeed. A guild leader
// is told to hand the guild over first. Main thread only.
class TeamScoutProfileLayer : public QVLayer, public QVPickerDelegate, public engine::EditBoxDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamScoutProfileLayer";
    static constexpr const char* kPageTitle = "スカウト登録";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kHelpIn = "HelpIn";
    static constexpr const char* kHelpOut = "HelpOut";
    static constexpr const char* kLeaderMustHandOver = "リーダーを引き継ぐ必要があります";
    static constexpr const char* kFailed = "エラーが発生しました";
    static constexpr const char* kEditBoxBackground = "dummy/empty.png";
    static constexpr float kEditBoxFontSize = 19;
    static constexpr int kCommentLength = 40;
    static constexpr int kPickerCount = 4;
    // The user-default keys of the four wishes, in picker order.
    static const char* const kSettingKeys[kPickerCount];
    // The answer's keys of the four wishes, in picker order.
    static const char* const kAnswerKeys[kPickerCount];

    static TeamScoutProfileLayer* create();

    TeamScoutProfileLayer();
    ~TeamScoutProfileLayer() override;
    TeamScoutProfileLayer(const TeamScoutProfileLayer&) = delete;
    TeamScoutProfileLayer& operator=(const TeamScoutProfileLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;
    engine::EditBox* getEditBox() const { return editBox_; }
    int getSelectedIndex(int picker) const { return pickers_.selectedIndex(picker); }

    void onRegisterCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRegisterOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSpinnerPushed(engine::Ref* sender, engine::Control::EventType event);
    void onHelpPushed(engine::Ref* sender, engine::Control::EventType event);
    void onHelpClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void onOutsideOfPopupPushed();

    void onPickerSelected(int index) override;
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void createEditBox();
    void placeEditBox();
    void storeProfile();
    void showRefusal(const char* heading);
    void playAnimation(const char* name);
    void leave();
    void transitionToTeamSearchTop();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* registerPopup_ = nullptr;  // retained
    engine::Node* resultPopup_ = nullptr;    // retained
    engine::Node* helpPopup_ = nullptr;      // retained
    engine::Label* resultHeading_ = nullptr;
    engine::Label* resultCaution_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::Node* commentEditBoxHolder_ = nullptr;
    engine::EditBox* editBox_ = nullptr;  // a child of the holder

    HomeApi::UserRegistProfile* profileRequest_ = nullptr;  // owned
    HomeApi::UserCommentUpdate* commentRequest_ = nullptr;  // owned
    int successCount_ = 0;
    ConditionPickers pickers_;
};
