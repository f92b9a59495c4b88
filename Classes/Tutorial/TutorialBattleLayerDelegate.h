#pragma once

// Told by the tutorial battle screen that the player picked a hand.
class TutorialBattleLayerDelegate {
public:
    virtual ~TutorialBattleLayerDelegate() = default;
    virtual void tutorialBattleLayerSelectedHand() = 0;
};
