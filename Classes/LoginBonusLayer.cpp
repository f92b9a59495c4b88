#include "Classes/LoginBonusLayer.h"

#include "engine/base/Create.h"

LoginBonusLayer* LoginBonusLayer::create() { return engine::create<LoginBonusLayer>(); }

void LoginBonusLayer::updateLoginBonusDataWithCoinAndFriendPoint(int coin, int friendPoint) {
    coin_ = coin;
    friendPoint_ = friendPoint;
}
