#pragma once

#include <functional>
#include <string>

#include "Classes/AppPlatform.h"
#include "Classes/KivSwitchControlDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class KivSliderControl;
class KivSwitchControl;
class OptionContentLayerDelegate;

// The controls of the options screen (layout "OthersCCB/OptionContentLayer"), the content of its
// scroll view: the notification switches, the night mode with its two times, the two volumes
// (applied at once), the layout-height switch of tall iPads and the game-service sign-in. The
// sections stay hidden until the screen has the server's settings. Main thread only.
class OptionContentLayer : public engine::Layer,
                           public engine::SelectorResolver,
                           public engine::MemberAssigner,
                           public engine::NodeLoadedListener,
                           public KivSwitchControlDelegate,
                           public AppPlatform::AppPlatformListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/OptionContentLayer";
    static constexpr float kTallDesignHeight = 1136;
    static constexpr float kShortDesignHeight = 960;
    static constexpr float kDesignWidth = 640;
    // Below this y of the content the time buttons do nothing: the area is scrolled out of reach.
    static constexpr float kLowestTimeButtonsY = -160;

    static OptionContentLayer* create();
    OptionContentLayer();
    ~OptionContentLayer() override;

    // Not retained: the screen that holds the content outlives it.
    void setDelegate(OptionContentLayerDelegate* delegate) { delegate_ = delegate; }
    OptionContentLayerDelegate* getDelegate() const { return delegate_; }

    // The sections become visible and every switch reports to this content.
    void showNodes();
    // Flips the design height between 640 × 1136 and 640 × 960 and stores which one is used.
    static void changeAspect();
    void manageIPadOnlyOptions();
    void manageAndroidOnlyOptions();
    // White while night mode is on, grey while it is off.
    void tintNightModeArea(bool nightModeOn);

    void onStartTimePushed(engine::Ref* sender, engine::Control::EventType event);
    void onEndTimePushed(engine::Ref* sender, engine::Control::EventType event);

    void onSwitchChanged(KivSwitchControl* control, bool on) override;
    void onSignInToGooglePlayFailed() override;
    void onSignInToGooglePlaySuccessful() override;

    KivSwitchControl* getDungeonSwitch1() const { return dungeonSwitch1_; }
    KivSwitchControl* getDungeonSwitch2() const { return dungeonSwitch2_; }
    KivSwitchControl* getSystemSwitch() const { return systemSwitch_; }
    KivSwitchControl* getNightmodeSwitch() const { return nightmodeSwitch_; }
    KivSwitchControl* getChatSwitch() const { return chatSwitch_; }
    KivSwitchControl* getActivitySwitch() const { return activitySwitch_; }
    KivSwitchControl* getPartySwitch() const { return partySwitch_; }
    KivSwitchControl* getLayoutSwitch() const { return layoutSwitch_; }
    KivSwitchControl* getGooglePlayLoginSwitch() const { return googlePlayLoginSwitch_; }
    engine::Label* getStartTimeLabel() const { return startTimeLabel_; }
    engine::Label* getEndTimeLabel() const { return endTimeLabel_; }
    engine::Sprite* getNightModeGrayoutSprite() const { return nightModeGrayoutSprite_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setSectionsVisible(bool visible);
    void setUpSliders();
    // A time button acts only with a delegate, with night mode on and the area in reach.
    void pressTimeButton(int type);

    OptionContentLayerDelegate* delegate_ = nullptr;

    kiv::LayoutMemberBinder members_;
    engine::Node* soundNode_ = nullptr;  // members from the layout
    engine::Node* pushNode_ = nullptr;
    engine::Node* layoutNode_ = nullptr;
    KivSwitchControl* dungeonSwitch1_ = nullptr;
    KivSwitchControl* dungeonSwitch2_ = nullptr;
    KivSwitchControl* systemSwitch_ = nullptr;
    KivSwitchControl* nightmodeSwitch_ = nullptr;
    KivSwitchControl* chatSwitch_ = nullptr;
    KivSwitchControl* activitySwitch_ = nullptr;
    KivSwitchControl* partySwitch_ = nullptr;
    KivSwitchControl* layoutSwitch_ = nullptr;
    KivSwitchControl* googlePlayLoginSwitch_ = nullptr;
    KivSliderControl* bgmVolume_ = nullptr;
    KivSliderControl* seVolume_ = nullptr;
    engine::Label* startTimeLabel_ = nullptr;
    engine::Label* endTimeLabel_ = nullptr;
    engine::ControlButton* startTimeButton_ = nullptr;
    engine::ControlButton* endTimeButton_ = nullptr;
    engine::Sprite* nightModeGrayoutSprite_ = nullptr;
};
