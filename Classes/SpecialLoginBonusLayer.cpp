#include "Classes/SpecialLoginBonusLayer.h"

#include "engine/base/Create.h"

SpecialLoginBonusLayer* SpecialLoginBonusLayer::create() { return engine::create<SpecialLoginBonusLayer>(); }

void SpecialLoginBonusLayer::updateSpecialLoginBonusData(const HomeApi::SpecialLoginBonusData& special,
                                                         const HomeApi::LoginBonusData& daily) {
    special_ = special;
    daily_ = daily;
}
