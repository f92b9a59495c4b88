/*
 * Picks the screen that follows a successful login and puts it on show. The two entry points
 * differ in their fallback: a login without a bonus goes to the notices, a re-login to the daily
 * bonus. Both bonus helpers build the screen from its layout, hand it to a transition and then
 * fill it from the reply.
 */
#include "Classes/Login/LoginRouting.h"

#include "Classes/API/Login.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/SpecialLoginBonusLayer.h"

void LoginRouting::afterLogin(const HomeApi::Login& login) {
    if (login.specialLoginBonus.present) {
        showCampaignBonus(login);
    } else if (login.loginBonus.present) {
        showDailyBonus(login.loginBonus);
    } else {
        showNotices();
    }
}

void LoginRouting::afterRelogin(const HomeApi::Login& login) {
    if (login.specialLoginBonus.present) {
        showCampaignBonus(login);
    } else {
        showDailyBonus(login.loginBonus);
    }
}

void LoginRouting::showCampaignBonus(const HomeApi::Login& login) {
    // A null node, or one of another class, makes the cast null; the transition is requested all
    // the same and only the fill is skipped.
    auto* screen = dynamic_cast<SpecialLoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::SpecialLoginBonusLayer));
    kiv::transitionTo(screen, LayoutNames::SpecialLoginBonusLayer);
    if (screen != nullptr) screen->updateSpecialLoginBonusData(login.specialLoginBonus, login.loginBonus);
}

void LoginRouting::showDailyBonus(const HomeApi::LoginBonusData& daily) {
    auto* screen = dynamic_cast<LoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer));
    kiv::transitionTo(screen, LayoutNames::LoginBonusLayer);
    if (screen != nullptr) screen->updateLoginBonusDataWithCoinAndFriendPoint(daily.coin, daily.friendPoint);
}

void LoginRouting::showNotices() {
    kiv::transitionTo(InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, true), LayoutNames::InfoListLayer);
}
