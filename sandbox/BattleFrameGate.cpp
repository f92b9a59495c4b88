/*
 * Runs a frame through its checks in a fixed order: envelope shape, percent decoding, signature,
 * then the request's own fields. The body is parsed as JSON only once its digest matches, and the
 * first failed check ends the call with its reason.
 */
#include "sandbox/BattleFrameGate.h"

#include <cstdlib>
#include <optional>

#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/json/Json.h"
#include "sandbox/SignedForm.h"

namespace sandbox {

BattleFrameGate::Verdict BattleFrameGate::refuse(const char* reason) {
    Verdict verdict;
    verdict.reason = reason;
    return verdict;
}

BattleFrameGate::Verdict BattleFrameGate::check(const std::string& frame, long long now) const {
    const engine::Dictionary* envelope = engine::json::parseDictionary(frame);
    if (envelope == nullptr || envelope->getString("body") == nullptr || envelope->getString("signature") == nullptr) {
        return refuse("not a signed frame");
    }
    const std::optional<std::string> body = SignedForm::decode(envelope->stringValue("body"));
    if (!body) return refuse("body not percent-encoded");
    if (!SignedForm::sameDigest(envelope->stringValue("signature"), SignedForm::hmacSha1Hex(signingKey_, *body))) {
        return refuse("signature does not match");
    }
    engine::Dictionary* request = engine::json::parseDictionary(*body);
    if (request == nullptr) return refuse("body not a JSON object");
    const engine::Number* timestamp = request->getNumber("timestamp");
    // The skew counts both ways and its limit is included: with now at 1000, timestamps 700 to
    // 1300 pass and 1301 is refused. The cast drops the fraction first, so 1300.9 still passes.
    if (timestamp == nullptr || std::llabs(static_cast<long long>(timestamp->doubleValue()) - now) > kAllowedSkewSeconds) {
        return refuse("timestamp missing or out of range");
    }
    if (request->getNumber("player_id") == nullptr) return refuse("player_id missing");
    Verdict verdict;
    verdict.accepted = true;
    verdict.request = request;
    verdict.playerId = request->intValue("player_id");
    return verdict;
}

}  // namespace sandbox
