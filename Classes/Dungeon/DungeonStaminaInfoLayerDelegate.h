#pragma once

class DungeonStaminaInfoLayer;

// What the stamina prompt tells the screen that opened it. The opener removes the prompt when told
// it was cancelled, that the refill failed or that the player goes to the shop.
class DungeonStaminaInfoLayerDelegate {
public:
    virtual void onCancelled(DungeonStaminaInfoLayer* prompt) = 0;
    virtual void onTransitionToShop(DungeonStaminaInfoLayer* prompt) = 0;
    virtual void onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) = 0;
    virtual void onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) = 0;

protected:
    ~DungeonStaminaInfoLayerDelegate() = default;
};
