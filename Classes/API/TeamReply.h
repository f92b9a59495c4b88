#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader admits or refuses an applicant. When the answer says the applicant was admitted,
// the chat client announces the new member. The server answers 1, -12 (the application was
// withdrawn), -6 (no right) or -4 (the guild is full); the owner hears it through
// requestCompleted.
class TeamReply : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "target_user_id" and "status" (1 to admit, 2 to refuse).
    bool sendPostTeamReply(int applicantUserId, bool accept);

    std::string getPath() const override { return "/team/reply"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
