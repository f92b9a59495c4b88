#pragma once

namespace HomeApi {
class Login;
struct LoginBonusData;
}  // namespace HomeApi

// Where a login of a player who has finished the tutorial leads, as the login and the re-login
// screens share it. Each screen is shown in a new scene that replaces the running one at once;
// it is filled once its scene is on its way, so that a bonus screen with nothing to show can move
// on by itself. Main thread only.
class LoginRouting {
public:
    // The campaign bonus when the reply carries one, else the daily bonus when it carries one,
    // else the notice list on the way home.
    static void afterLogin(const HomeApi::Login& login);
    // The campaign bonus when the reply carries one, else the daily bonus, with zeros when the
    // reply had none.
    static void afterRelogin(const HomeApi::Login& login);

private:
    static void showCampaignBonus(const HomeApi::Login& login);
    static void showDailyBonus(const HomeApi::LoginBonusData& daily);
    static void showNotices();
};
