/*
 * Turns a request body into signed JSON text, returning the signature beside it so that callers
 * need not parse the frame.
 */
#include "Classes/Battle/BattleMessageSigner.h"

#include "Classes/API/ApiSettings.h"
#include "Classes/API/HmacSha1.h"
#include "Classes/API/HomeApiAccessor.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"

std::optional<BattleMessageSigner::SignedFrame> BattleMessageSigner::sign(const std::string& body) {
    std::string signature = kiv::hmacSha1Hex(ApiSettings::battleSigningKey(), body);
    // An empty digest means failure, so no unsigned frame is ever built.
    if (signature.empty()) return std::nullopt;
    engine::Dictionary* frame = engine::Dictionary::create();
    frame->set(engine::String::create(percent_encode(body)), "body");
    frame->set(engine::String::create(signature), "signature");
    return SignedFrame{std::move(signature), engine::json::write(frame)};
}
