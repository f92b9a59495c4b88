#pragma once

#include "engine/testing/LoopbackHttpServer.h"

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

// The answers the sandbox's servers give when a path is switched to fail.
class FailureReplies {
public:
    using Reply = engine::testing::LoopbackHttpServer::Reply;

    // The engine's JSON text of the body, with the JSON content type.
    static Reply json(int httpStatus, const engine::Dictionary* body);
    // The connection is closed without an answer, as when the network drops it.
    static Reply dropped();
    // HTTP 200 with a body that breaks off in the middle of its JSON.
    static Reply brokenBody();
    // HTTP 200 with {"status": status} and nothing else; from any thread.
    static Reply statusBody(int status);
};

}  // namespace sandbox
