#pragma once

#include <ctime>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Other/OptionContentLayerDelegate.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerViewDelegate.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace HomeApi {
class SettingNotification;
class SettingNotificationApply;
}  // namespace HomeApi

class MainMenuLayer;
class OptionContentLayer;
class QVPickerView;

// The options (layout "OthersCCB/OptionLayer"): the server's notification settings, fetched when
// the screen enters and written back only when the player leaves with something changed, the
// night-mode times chosen in the native time picker, and the local settings of its content.
// A move away waits for the written settings' answer. Main thread only.
class OptionLayer : public QVLayer,
                    public PopupLayerDelegate,
                    public QVPickerViewDelegate,
                    public OptionContentLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/OptionLayer";
    static constexpr float kSliderWidth = 8;
    static constexpr float kSliderRightInset = 11;
    static constexpr const char* kIntroTimeline = "Intro";
    static constexpr int kNoFailure = -1;

    enum kPickerType : int { kStartTimePicker = 100, kEndTimePicker = 101 };

    static OptionLayer* create();
    OptionLayer();
    ~OptionLayer() override;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void requestNotification();
    void requestNotificationApply();
    void loadData();
    bool checkIfDataHasChanged();
    void setNightmodeStartTime(const std::tm& time);
    void setNightmodeEndTime(const std::tm& time);
    void showPickerView(kPickerType type);
    void hidePickerView();
    // The header and the bottom menu.
    void setTouchEnabled(bool enabled) override;
    void googlePlayToggleLogin(bool on);
    OptionContentLayer* getContainer() const { return content_; }
    QVPickerView* getPickerView() const { return pickerView_; }
    void transitionToOtherMenuLayer();
    void onBackPushed();

    // The picker and the header's outro, then the screen's "Outro"; then the changed settings are
    // written, and the move runs once they are answered (at once when nothing changed).
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;

    void onPickerSelected(QVPickerView* view, int hour, int minute) override;
    void onButtonPressed(NotificationButtonTypes type) override;
    void notificationSwitchChanged(KivSwitchControl* control) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setUpScrollView();
    void afterOutro();
    void runKeptMove();
    void playIntro();

    HomeApi::SettingNotification* notification_ = nullptr;  // owned
    HomeApi::SettingNotificationApply* apply_ = nullptr;     // owned
    QVPickerView* pickerView_ = nullptr;                     // owned, one at a time
    std::tm nightStart_{};
    std::tm nightEnd_{};
    bool connectionError_ = false;
    int lastFailureCode_ = kNoFailure;
    engine::Ref* keptTarget_ = nullptr;
    engine::SEL_CallFunc keptSelector_ = nullptr;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ScrollView* scrollView_ = nullptr;
    OptionContentLayer* content_ = nullptr;  // the scroll view's container
};
