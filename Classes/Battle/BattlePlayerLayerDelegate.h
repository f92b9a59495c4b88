#pragma once

// Told by the local player's panel which hand slot the player chose: a tap chooses the unit's
// action, a flick its skill.
class BattlePlayerLayerDelegate {
public:
    virtual ~BattlePlayerLayerDelegate() = default;
    virtual void selectHand(int handSlot, bool useSkill) = 0;
};
