#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/LoginBonusData.h"
#include "Classes/API/SpecialLoginBonusData.h"

namespace HomeApi {

// "/login": starts a session. The answer fills the cached player state (user fields, worlds,
// guild), stores the new session id, the transfer token and the review condition, and keeps the
// tutorial step and the two login bonuses for the screens that follow. Signed with the account
// but without the session, which it is about to replace.
class Login : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    virtual void sendRequest();
    std::string getPath() const override { return "/login"; }
    // Completed with the status, or with 10000 when the user fields or the worlds could not be
    // applied (everything else is applied all the same).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The top-level "tutorial" of the last answer that had one.
    std::string tutorial;
    LoginBonusData loginBonus;
    SpecialLoginBonusData specialLoginBonus;

private:
    static void applyTeam(const engine::Dictionary* body);
    static bool storeSession(const engine::Dictionary* body);
    void readLoginBonus(const engine::Dictionary* body);
    void readSpecialLoginBonus(const engine::Dictionary* body);
    static void storeTransferToken(const engine::Dictionary* body);
    static void storeReviewCondition(const engine::Dictionary* body);
};

}  // namespace HomeApi
