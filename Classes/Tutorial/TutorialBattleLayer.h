#pragma once

#include "Classes/Battle/BattleLayer.h"

class TutorialBattleLayerDelegate;

// The battle screen of the scripted tutorial battle. Entering it starts the script instead of
// opening the deck; a chosen hand is reported to its delegate. Main thread only.
class TutorialBattleLayer : public BattleLayer {
public:
    static TutorialBattleLayer* create();

    void onEnter() override;
    void selectHand(int handSlot, bool useSkill) override;

    virtual TutorialBattleLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(TutorialBattleLayerDelegate* value) { delegate = value; }

private:
    TutorialBattleLayerDelegate* delegate = nullptr;  // not retained: the controller this screen holds
};
