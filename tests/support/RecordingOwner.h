#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "Classes/API/HomeApiAccessorDelegate.h"

// An endpoint owner that records every callback it gets, for tests that check what an endpoint
// reported and in which order.
namespace testsupport {

enum class OwnerCallback { Completed, Failed, Routed };

struct OwnerCall {
    OwnerCallback callback;
    int code;
    bool operator==(const OwnerCall& other) const { return callback == other.callback && code == other.code; }
};

inline std::ostream& operator<<(std::ostream& out, const OwnerCall& call) {
    static const char* const kNames[] = {"completed", "failed", "routed"};
    return out << kNames[static_cast<int>(call.callback)] << "(" << call.code << ")";
}

class RecordingOwner : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int status) override { record({OwnerCallback::Completed, status}); }
    void requestFailed(HomeApiAccessor*, int code) override { record({OwnerCallback::Failed, code}); }
    void requestFailed(HomeApiAccessor*, int httpStatus, engine::Dictionary*) override {
        record({OwnerCallback::Routed, httpStatus});
    }

    std::vector<OwnerCall> calls;
    // Runs inside each callback, for what the owner sees at that moment.
    std::function<void()> onCall;

private:
    void record(OwnerCall call) {
        calls.push_back(call);
        if (onCall) onCall();
    }
};

}  // namespace testsupport
