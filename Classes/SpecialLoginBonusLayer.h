#pragma once

#include "Classes/API/LoginBonusData.h"
#include "Classes/API/SpecialLoginBonusData.h"
#include "Classes/QVLayer.h"

// The login bonus screen of a special campaign.
class SpecialLoginBonusLayer : public QVLayer {
public:
    static SpecialLoginBonusLayer* create();

    // Keeps the campaign and the day's bonus for the screen to show.
    void updateSpecialLoginBonusData(const HomeApi::SpecialLoginBonusData& special,
                                     const HomeApi::LoginBonusData& daily);
    const HomeApi::SpecialLoginBonusData& getSpecialBonus() const { return special_; }
    const HomeApi::LoginBonusData& getDailyBonus() const { return daily_; }

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}

private:
    HomeApi::SpecialLoginBonusData special_;
    HomeApi::LoginBonusData daily_;
};
