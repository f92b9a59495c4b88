#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"

namespace engine {
class Array;
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamAcceptPolicy;
class TeamRecruit;
}  // namespace HomeApi

class MainMenuLayer;
class QVPicker;
class TouchSwallowLayer;

// The leader's page of what guild searchers see (layout "TeamCCB/TeamEditConditionLayer"): five
// choosers, buttons "picker0" to "picker4" that open the native list picker: the minimum level,
// the two atmospheres and the play time, saved together (/team/recruit), and the accept policy,
// saved alone (/team/accept_policy; automatic approval is confirmed first). A saved change shows
// one of three result messages; the conditions' result offers the player search for scouting.
// While a request is out every button but the results' does nothing. Main thread only.
class TeamEditConditionLayer : public QVLayer, public QVPickerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamEditConditionLayer";
    static constexpr const char* kPageTitle = "メンバー募集";
    static constexpr const char* kErrorTitle = "エラー";
    static constexpr const char* kErrorMessage = "エラーが発生しました";
    static constexpr int kChooserCount = 5;
    static constexpr int kAcceptPolicyChooser = 4;
    static constexpr int kAutomaticApproval = 1;
    // The kinds of the last request.
    static constexpr int kAcceptPolicyRequest = 0;
    static constexpr int kRecruitRequest = 1;

    static TeamEditConditionLayer* create();

    TeamEditConditionLayer();
    ~TeamEditConditionLayer() override;
    TeamEditConditionLayer(const TeamEditConditionLayer&) = delete;
    TeamEditConditionLayer& operator=(const TeamEditConditionLayer&) = delete;

    std::string getPageTitle() override;

    void onSpinnerPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onAcceptPolicyOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultScoutPushed(engine::Ref* sender, engine::Control::EventType event);
    // The header's back button; the header plays the cancel sound itself.
    void onBackPushed();
    void onOutsideOfPopupPushed();

    // An index from the native list for the chooser whose list is open; one outside the list
    // leaves the choice as it was.
    void onPickerSelected(int index) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;
    void playAnimation(const std::string& name);

    bool getIsRequestNow() const { return isRequestNow_; }
    void setIsRequestNow(bool requesting) { isRequestNow_ = requesting; }
    // The value the chooser sends; 0 for an index outside its list.
    int selectedValue(int chooser) const;
    int selectedIndex(int chooser) const { return choosers_.at(chooser).selected; }
    int getLastRequestKind() const { return lastRequestKind_; }

    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    struct Chooser {
        engine::ControlButton* button = nullptr;  // member from the layout
        std::vector<int> values;
        engine::Array* texts = nullptr;  // retained
        int selected = 0;
    };

    void setUpChoosers();
    void showChoice(int chooser);
    void sendPostUpdateAcceptPolicy();
    // The indicator with input off, the flag on and the bottom menu off.
    void beginRequest(int kind);
    // The opposite of beginRequest.
    void endRequest();
    void showResultMessage();
    void backToMenu();
    void transitionToScout();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Label* resultLabel_ = nullptr;
    engine::Label* resultCaution_ = nullptr;
    engine::Node* confirmPopup_ = nullptr;
    engine::Node* resultPopup_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    std::array<engine::Node*, 3> results_{};
    std::array<Chooser, kChooserCount> choosers_{};

    HomeApi::TeamAcceptPolicy* acceptPolicyRequest_ = nullptr;  // owned
    HomeApi::TeamRecruit* recruitRequest_ = nullptr;            // owned
    QVPicker* picker_ = nullptr;                                // owned; made on first use
    int openChooser_ = -1;
    int lastRequestKind_ = kRecruitRequest;
    int sentAcceptPolicy_ = 0;
    bool isRequestNow_ = false;
};
