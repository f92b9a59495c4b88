#pragma once

namespace engine {
class Dictionary;
}

class HomeApiAccessor;

// The owner of a request hears of its outcome through these callbacks, on the main thread.
class HomeApiAccessorDelegate {
public:
    // From the endpoint after an HTTP 200 answer, as a rule with the body's "status".
    virtual void requestCompleted(HomeApiAccessor* accessor, int status) = 0;
    // For an HTTP status outside the routed set, with that status; some endpoints also pass a
    // body status or 10000 (an answer that lacks what the endpoint needs).
    virtual void requestFailed(HomeApiAccessor* accessor, int code) = 0;
    // For HTTP 495 to 499, 503 and -1 (no response), with the answer's body (null when it did
    // not parse as a JSON object). Does nothing unless overridden.
    virtual void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body);

protected:
    // Owners are never deleted through this interface.
    ~HomeApiAccessorDelegate() = default;
};
