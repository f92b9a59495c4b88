#include "sandbox/FailureReplies.h"

#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "sandbox/EndpointSupport.h"

namespace sandbox {

FailureReplies::Reply FailureReplies::json(int httpStatus, const engine::Dictionary* body) {
    Reply reply;
    reply.status = httpStatus;
    reply.headers.emplace_back("Content-Type", "application/json");
    reply.body = engine::json::write(body);
    return reply;
}

FailureReplies::Reply FailureReplies::dropped() {
    Reply reply;
    reply.dropWithoutAnswer = true;
    return reply;
}

FailureReplies::Reply FailureReplies::brokenBody() { return Reply{200, {}, "{\"status\":1,", 0, false}; }

FailureReplies::Reply FailureReplies::statusBody(int status) { return json(200, EndpointSupport::status(status)); }

}  // namespace sandbox
