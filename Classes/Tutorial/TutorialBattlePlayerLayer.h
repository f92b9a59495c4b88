#pragma once

#include <functional>

#include "Classes/Battle/BattlePlayerLayer.h"

// The local player's panel in the tutorial battle: the script can keep its unit-info popup
// open, be told when the player opens it, and spin its roulette without end. Main thread only.
class TutorialBattlePlayerLayer : public BattlePlayerLayer {
public:
    using InfoShownCallback = std::function<void()>;

    static TutorialBattlePlayerLayer* create();

    // Hides the popup only while the panel may.
    void hideUnitInfoPopup() override;
    // The panel's own, then the info-shown callback once the popup has appeared.
    void enableUnitInfoPopup(float dt) override;
    void rotateFoever();
    void stopRotateFoever();

    void setInfoShownCallback(InfoShownCallback callback) { infoShownCallback = std::move(callback); }
    bool hasInfoShownCallback() const { return static_cast<bool>(infoShownCallback); }
    void setMayHideInfoPopup(bool value) { mayHideInfoPopup = value; }
    bool getMayHideInfoPopup() const { return mayHideInfoPopup; }

private:
    InfoShownCallback infoShownCallback;
    bool mayHideInfoPopup = true;
};
