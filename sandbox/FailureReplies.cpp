#include "sandbox/FailureReplies.h"

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"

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

// Written as text, not through engine values: the asset server answers on its own thread.
FailureReplies::Reply FailureReplies::statusBody(int status) {
    return Reply{200, {{"Content-Type", "application/json"}}, "{\"status\":" + std::to_string(status) + "}", 0, false};
}

}  // namespace sandbox
