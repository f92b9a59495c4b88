#pragma once

#include "Classes/Battle/BattleKivBuff.h"
#include "engine/ui/Sprite.h"

class BattleKiv;

// A unit's face in a hand: it shows the unit it was given (retained until it is given another or
// destroyed) and plays the unit's buff effect.
class BattleIcon : public engine::Sprite {
public:
    static constexpr int kBuffEffectZOrder = 100;

    static BattleIcon* create();
    ~BattleIcon() override;

    virtual void setKiv(BattleKiv* unit);
    virtual BattleKiv* getKiv() const { return unit; }
    // An attack buff (types 1 and 3) plays the attack-up animation near the top left corner;
    // the others show nothing.
    void showBuffEffect(BattleKivBuff::BuffType type);

private:
    BattleKiv* unit = nullptr;
};
