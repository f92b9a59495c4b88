#pragma once

#include "Classes/QVLayer.h"

// The daily login bonus screen.
class LoginBonusLayer : public QVLayer {
public:
    static LoginBonusLayer* create();

    // Keeps the day's gold and friend points for the screen to show.
    void updateLoginBonusDataWithCoinAndFriendPoint(int coin, int friendPoint);
    int getCoin() const { return coin_; }
    int getFriendPoint() const { return friendPoint_; }

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}

private:
    int coin_ = 0;
    int friendPoint_ = 0;
};
