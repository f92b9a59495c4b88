#pragma once

class MonsterMiniInfoLayer;

// Told of the mini info popup's three buttons.
class MonsterMiniInfoLayerDelegate {
public:
    virtual void onBackPushed(MonsterMiniInfoLayer* popup) = 0;
    virtual void onDetailPushed(MonsterMiniInfoLayer* popup) = 0;
    virtual void onOkPushed(MonsterMiniInfoLayer* popup) = 0;

protected:
    ~MonsterMiniInfoLayerDelegate() = default;
};
