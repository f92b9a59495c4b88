/*
 * Posts the leader's decision on an applicant and reports the status. A successful answer may also
 * trigger a chat announcement, which is made before the owner is told.
 */
#include "Classes/API/TeamReply.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/ChatManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kAccept = 1;
constexpr int kRefuse = 2;
constexpr int kAdmitted = 1;

}  // namespace

bool TeamReply::sendPostTeamReply(int applicantUserId, bool accept) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "target_user_id", applicantUserId);
    setNumber(request, "status", accept ? kAccept : kRefuse);
    sendRequest(request, true, true);
    return true;
}

void TeamReply::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // Status 1 alone is not enough, since the request can also succeed when the applicant was
    // refused; only a reply_status of 1 leads to the announcement.
    if (status == 1 && responseDictionary->intValue("reply_status") == kAdmitted) {
        ChatManager::getInstance()->postJoinTeamByLeader(responseDictionary->intValue("target_user_id"));
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
