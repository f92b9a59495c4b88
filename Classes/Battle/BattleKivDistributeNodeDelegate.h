#pragma once

// Told by the deal animation when its lights reach the hand slots, the moment the hand shows.
class BattleKivDistributeNodeDelegate {
public:
    virtual ~BattleKivDistributeNodeDelegate() = default;
    virtual void onShineMax() = 0;
};
