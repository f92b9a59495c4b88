/*
 * Shows the player's name, level, money, stamina and experience, and leads to the shop. Loading
 * the layout binds the labels, turns the two bar sprites into progress timers and does a first
 * refresh; from onEnter to onExit a timer repeats updateStatusBar, which reads the values from the
 * shared Player. Setters let other code write the stamina, level and bars itself, which lasts only
 * while autoUpdateOff_ holds the refresh back. The shop button follows disabled_, which is kept
 * apart from the button because it can be set before the button exists.
 */
#include "Classes/MainStatusBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/OutroDoer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/Action.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Size kNameShadowOffset(1, -1);
const engine::Color4B kNameShadowColor(0, 0, 0, 81);

std::string decimal(long long value) { return std::to_string(value); }

// Lets a refresh go on when the layout lacks a label.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

MainStatusBar* MainStatusBar::create() { return engine::create<MainStatusBar>(); }

// --- Layout binding -----------------------------------------------------------------------------

bool MainStatusBar::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "userNameLabel") return kiv::assignMember(userNameLabel_, node);
    if (memberName == "lvLabel") return kiv::assignMember(lvLabel_, node);
    if (memberName == "coinLabel") return kiv::assignMember(coinLabel_, node);
    if (memberName == "vcLabel") return kiv::assignMember(vcLabel_, node);
    if (memberName == "guildMaterialLabel") return kiv::assignMember(guildMaterialLabel_, node);
    if (memberName == "staminaLabel") return kiv::assignMember(staminaLabel_, node);
    if (memberName == "remainLabel") return kiv::assignMember(remainLabel_, node);
    if (memberName == "timerLabel") return kiv::assignMember(timerLabel_, node);
    if (memberName == "staminaBar") return kiv::assignMember(staminaBar_, node);
    if (memberName == "expBar") return kiv::assignMember(expBar_, node);
    if (memberName == "shopButton") {
        if (!kiv::assignMember(shopButton_, node)) return false;
        // A bar disabled before its layout finished keeps its button off.
        if (disabled_) applyToShopButton();
        return true;
    }
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> MainStatusBar::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onShopButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onShopButtonPushed(sender, event); };
}

void MainStatusBar::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(userNameLabel_, "userNameLabel");
    KIV_CHECK_LAYOUT_MEMBER(lvLabel_, "lvLabel");
    KIV_CHECK_LAYOUT_MEMBER(coinLabel_, "coinLabel");
    KIV_CHECK_LAYOUT_MEMBER(vcLabel_, "vcLabel");
    KIV_CHECK_LAYOUT_MEMBER(guildMaterialLabel_, "guildMaterialLabel");
    KIV_CHECK_LAYOUT_MEMBER(staminaLabel_, "staminaLabel");
    KIV_CHECK_LAYOUT_MEMBER(remainLabel_, "remainLabel");
    KIV_CHECK_LAYOUT_MEMBER(timerLabel_, "timerLabel");
    KIV_CHECK_LAYOUT_MEMBER(shopButton_, "shopButton");
    KIV_CHECK_LAYOUT_MEMBER(staminaBar_, "staminaBar");
    KIV_CHECK_LAYOUT_MEMBER(expBar_, "expBar");

    if (userNameLabel_ != nullptr) {
        userNameLabel_->setString(DataManager::sharedDataManager()->getPlayer()->getName());
        kiv::setShadow(userNameLabel_, kNameShadowOffset, kNameShadowColor);
    }
    // The sprites are swapped for progress timers before anything sets a percentage; the refresh
    // at the end relies on it.
    expProgress_ = kiv::convertSpriteToProgressBar(expBar_);
    staminaProgress_ = kiv::convertSpriteToProgressBar(staminaBar_);
    // The stamina texts are drawn over the stamina bar.
    if (staminaProgress_ != nullptr) {
        const int overBar = staminaProgress_->getLocalZOrder() + 1;
        for (engine::Label* label : {staminaLabel_, remainLabel_, timerLabel_}) {
            if (label != nullptr) label->setLocalZOrder(overBar);
        }
    }
    updateStatusBar(0);
}

// --- Refresh ------------------------------------------------------------------------------------

void MainStatusBar::onEnter() {
    // The key must match the one in onExit, or the timer with its raw this would stay scheduled.
    schedule([this](float elapsed) { updateStatusBar(elapsed); }, kRefreshInterval, "updateStatusBar");
    engine::Layer::onEnter();
}

void MainStatusBar::onExit() {
    unschedule("updateStatusBar");
    engine::Layer::onExit();
}

void MainStatusBar::updateStatusBar(float) {
    // While set, texts and bars keep what the setters below gave them.
    if (autoUpdateOff_) return;
    const Player* player = DataManager::sharedDataManager()->getPlayer();
    setText(coinLabel_, decimal(player->getCoin()));
    setText(lvLabel_, decimal(player->getLv()));
    setText(vcLabel_, decimal(player->getVirtualCurrency()));
    setText(guildMaterialLabel_, decimal(player->getMaterial()));
    updateStamina(*player);
    if (expProgress_ != nullptr) expProgress_->setPercentage(static_cast<float>(experiencePercent(*player)));
}

void MainStatusBar::updateStamina(const Player& player) {
    const int max = player.getStaminaMax();
    // Stamina above the maximum is shown as the maximum: 130 of 100 reads 100/100 and counts as
    // full. The inner max keeps the upper bound from falling below 0, which std::clamp doesn't
    // allow.
    const int current = std::clamp(player.getStamina(), 0, std::max(max, 0));
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, max);
    setText(staminaLabel_, text);

    const bool full = current == max;
    // When full, the timer text is left as it was, since its label is hidden just below.
    if (!full) {
        const long long elapsed = engine::clock::nowUnixSeconds() - player.getStaminaLastUpdatedAt();
        setText(timerLabel_, recoveryTimerText(elapsed, Player::getSecondForRecoveringStaminaByOne()));
    }
    for (engine::Label* label : {timerLabel_, remainLabel_}) {
        if (label != nullptr) label->setVisible(!full);
    }
    if (staminaProgress_ != nullptr) {
        // Dividing as double keeps the fraction, so 30 of 40 gives 75 where whole numbers would
        // give 0. A maximum of 0 gives an empty bar rather than a division by zero.
        const double percent = max > 0 ? static_cast<double>(current) / max * 100 : 0;
        staminaProgress_->setPercentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    }
}

// Counts down to the next point, given the seconds since the last one. With 180 seconds per point
// and 200 elapsed, 20 seconds of the current period are gone: 3 - 1 - 0 minutes and 59 - 20
// seconds make 2:39. The text thus runs from 2:59 to 0:00. Taking the seconds from e % 60 relies
// on a period of whole minutes.
std::string MainStatusBar::recoveryTimerText(long long elapsed, int secondsPerPoint) {
    // A stored time ahead of the clock counts as a point just gained, never a negative timer.
    const long long e = std::max(0LL, elapsed);
    // At least 1, because e is taken modulo the period.
    const long long period = std::max(secondsPerPoint, 1);
    const long long minutes = period / 60 - 1 - (e % period) / 60;
    const long long seconds = 59 - e % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
    return text;
}

// Progress within the current level: with 1000 needed for it, 1500 for the next and 1200 held, 200
// of 500 gives 40. The top level answers first, so no next level is looked up for it, and a span
// of 0 or less counts as complete instead of being divided by.
double MainStatusBar::experiencePercent(const Player& player) {
    if (player.isLevelMax()) return 100;
    const double levelStart = Player::requiredExp(player.getLv());
    const double span = Player::requiredExp(player.getLv() + 1) - levelStart;
    if (span <= 0) return 100;
    return (player.getXp() - levelStart) / span * 100;
}

// --- What the result screens drive --------------------------------------------------------------

void MainStatusBar::setStaminaLabel(const std::string& text) { setText(staminaLabel_, text); }

void MainStatusBar::setLvLabel(const std::string& text) { setText(lvLabel_, text); }

void MainStatusBar::setStaminaProgressBar(float percent) {
    if (staminaProgress_ != nullptr) staminaProgress_->setPercentage(percent);
}

// Lets an action animate the bar; a running refresh would set the percentage over it.
void MainStatusBar::runExpProgressBarAction(engine::Action* action) {
    if (expProgress_ != nullptr && action != nullptr) expProgress_->runAction(action);
}

// --- Shop button --------------------------------------------------------------------------------

void MainStatusBar::setEnabled(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, enabled ? 1 : 0);
    disabled_ = !enabled;
    applyToShopButton();
}

void MainStatusBar::applyToShopButton() {
    if (shopButton_ != nullptr) shopButton_->setEnabled(!disabled_);
}

// Changes visibility alone; disabled_ and the button's enabled state stay.
void MainStatusBar::hideShopButton() {
    if (shopButton_ != nullptr) shopButton_->setVisible(false);
}

void MainStatusBar::onShopButtonPushed(engine::Ref*, engine::Control::EventType) {
    auto* doer = dynamic_cast<OutroDoer*>(getParent());
    // Without a parent that can play an outro the tap does nothing, not even a sound.
    if (doer == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    doer->outroWithCallback(this, callfunc_selector(MainStatusBar::transitionToShop));
}

void MainStatusBar::transitionToShop() { kiv::transitionTo(LayoutNames::ShopMenuLayer); }
