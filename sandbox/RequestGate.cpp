/*
 * Judges one request body in a fixed order: form, JSON, player, signature, timestamp, ban. The
 * first check that fails ends the run with a refusal, so later checks can rely on what earlier
 * ones found. Nothing in the world is changed; an accepting verdict hands the parsed request and
 * the player on to the caller.
 */
#include "sandbox/RequestGate.h"

#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/SignedForm.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// The decimal digits of the "timestamp" text; -1 when it is not one.
long long timestampOf(const engine::Dictionary* request) {
    const engine::String* text = request->getString("timestamp");
    // Eighteen digits always fit a long long, whose maximum has nineteen, so the loop cannot
    // overflow.
    if (text == nullptr || text->getString().empty() || text->getString().size() > 18) return -1;
    long long value = 0;
    for (char c : text->getString()) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

RequestGate::Verdict RequestGate::refuse(int httpStatus, const char* reason) {
    Verdict verdict;
    verdict.httpStatus = httpStatus;
    verdict.reason = reason;
    return verdict;
}

RequestGate::Verdict RequestGate::check(Signing signing, const std::string& body, long long now) const {
    const auto fields = SignedForm::parse(body);
    if (!fields) return refuse(kMalformedStatus, "malformed form");
    engine::Dictionary* request = engine::json::parseDictionary(fields->requestJson);
    if (request == nullptr) return refuse(kMalformedStatus, "request is not a JSON object");

    // The key grows with the signing: secret, then account id, then session id.
    std::string key = secret_;
    PlayerRecord* player = nullptr;
    if (signing != Signing::SecretOnly) {
        const engine::Number* userId = request->getNumber("user_id");
        player = userId != nullptr ? world_.findPlayer(userId->intValue()) : nullptr;
        if (player == nullptr) return refuse(kRefusedStatus, "unknown user");
        key += player->accountId;
        if (signing == Signing::AccountAndSession) {
            // With an empty session id the key would equal the account-only key, so the player is
            // refused before any digest is compared.
            if (player->sessionId.empty()) return refuse(kRefusedStatus, "no session issued");
            key += player->sessionId;
        }
    }
    if (!SignedForm::sameDigest(fields->signature, SignedForm::hmacSha1Hex(key, fields->requestJson))) {
        return refuse(kRefusedStatus, signing == Signing::AccountAndSession ? "bad signature or unknown session"
                                                                            : "bad signature");
    }
    const long long timestamp = timestampOf(request);
    if (timestamp < 0) return refuse(kRefusedStatus, "missing timestamp");
    // The limit itself passes, in both directions: at 1000, timestamps 700 to 1300 are accepted
    // and 699 is refused.
    if (std::llabs(now - timestamp) > kAllowedSkewSeconds) return refuse(kRefusedStatus, "stale timestamp");

    // Comes after the signature, so only a correctly signed request learns of the ban.
    if (player != nullptr && player->banned) return refuse(kBannedStatus, "banned player");

    Verdict verdict;
    verdict.accepted = true;
    verdict.request = request;
    verdict.player = player;
    return verdict;
}

}  // namespace sandbox
