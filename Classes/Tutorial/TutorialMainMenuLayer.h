#pragma once

#include "Classes/MainMenuLayer.h"

// The bottom menu of the tutorial's screens: the regular menu's layout read through the
// tutorial's loader library. Its home, units and others entries go nowhere; its gacha entry
// moves the tutorial on only at the gacha step, and there the screen stays. The guild and
// adventure entries keep the menu's ways. Main thread only.
class TutorialMainMenuLayer : public MainMenuLayer {
public:
    static constexpr const char* kGachaStep = "T300_0020";
    static constexpr const char* kAfterGachaStep = "T300_0030";

    static TutorialMainMenuLayer* create();

    void transitionToHome() override;
    void transitionToMonster() override;
    void transitionToGacha() override;
    void transitionToOthersMenu() override;
};
