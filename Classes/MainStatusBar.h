#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/Control.h"

namespace engine {
class Action;
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class Player;

// The top status bar: the signed-in player's name, level, gold, stones, guild material and
// stamina with the time to the next stamina point, and the stamina and experience bars. It
// refreshes itself once a second from the cached player while it is on screen, unless a result
// screen has switched that off to drive the labels and bars itself. Its shop button leads to the
// shop once the screen that embeds it has played its outro. Main thread only.
class MainStatusBar : public engine::Layer,
                      public engine::MemberAssigner,
                      public engine::SelectorResolver,
                      public engine::NodeLoadedListener {
public:
    static constexpr float kRefreshInterval = 1.0f;

    static MainStatusBar* create();

    // One refresh from the cached player; nothing while the automatic refresh is off.
    void updateStatusBar(float elapsed);
    // The refresh keeps being scheduled; it only stops changing anything while off.
    void setAutoUpdateOff(bool off) { autoUpdateOff_ = off; }
    bool isAutoUpdateOff() const { return autoUpdateOff_; }
    void setStaminaLabel(const std::string& text);
    void setLvLabel(const std::string& text);
    void setStaminaProgressBar(float percent);
    void runExpProgressBarAction(engine::Action* action);
    engine::ProgressTimer* getStaminaProgressBar() const { return staminaProgress_; }
    engine::ProgressTimer* getExpProgressBar() const { return expProgress_; }

    // The shop button only.
    void setEnabled(bool enabled);
    bool isEnabled() const { return !disabled_; }
    void hideShopButton();
    // Only under a screen that plays an outro; elsewhere the tap does nothing.
    void onShopButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToShop();

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The text of the time to the next stamina point, `elapsed` seconds after the stamina's
    // stored update time: the time left minus one second, so 2:59 right after a point.
    static std::string recoveryTimerText(long long elapsed, int secondsPerPoint);
    // The experience bar's percentage for the player: full at the highest level.
    static double experiencePercent(const Player& player);

private:
    void applyToShopButton();
    void updateStamina(const Player& player);

    engine::Label* userNameLabel_ = nullptr;  // members from the layout
    engine::Label* lvLabel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* vcLabel_ = nullptr;
    engine::Label* guildMaterialLabel_ = nullptr;
    engine::Label* staminaLabel_ = nullptr;
    engine::Label* remainLabel_ = nullptr;
    engine::Label* timerLabel_ = nullptr;
    engine::ControlButton* shopButton_ = nullptr;
    engine::Sprite* staminaBar_ = nullptr;
    engine::Sprite* expBar_ = nullptr;

    engine::ProgressTimer* staminaProgress_ = nullptr;  // owned by the node tree
    engine::ProgressTimer* expProgress_ = nullptr;
    bool autoUpdateOff_ = false;
    bool disabled_ = false;
};
