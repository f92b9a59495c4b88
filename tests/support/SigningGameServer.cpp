/*
 * Answers the game's signed POST requests with scripted replies and keeps a record of each one
 * handled. A handler parses the form, checks signature and player, records the outcome and only
 * then builds the reply, so a request is already in the record when its answer goes out.
 * Credentials and records are shared between handlers and the test, and one mutex guards both.
 */
#include "tests/support/SigningGameServer.h"

#include <rapidjson/document.h>

#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "engine/json/JsonDocument.h"
#include "engine/testing/TestCertificates.h"
#include "sandbox/SignedForm.h"

namespace testsupport {

namespace {

using Reply = engine::testing::LoopbackHttpServer::Reply;

}  // namespace

SigningGameServer::SigningGameServer(std::string secret) : secret_(std::move(secret)), server_(true) {
    engine::testing::TestCertificates::get();
    // Starting from the current hosts changes the production entry alone; the port is the one the
    // loopback server listens on.
    GameSettings::ServerHosts hosts = GameSettings::serverHosts();
    hosts.production = "127.0.0.1:" + std::to_string(server_.port());
    GameSettings::setServerHosts(hosts);
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
}

void SigningGameServer::setCredentials(int userId, const std::string& accountId, const std::string& sessionId) {
    std::lock_guard<std::mutex> lock(mutex_);
    credentials_ = {userId, accountId, sessionId};
}

void SigningGameServer::on(const std::string& path, Signing signing, Answer answer) {
    // Path, signing and answer are captured by value because the handler outlives this call. It
    // also uses this object, whose server_ is declared last and so is destroyed before the mutex
    // and records.
    server_.on("POST", kRootPath + path, [this, path, signing, answer](const auto& request) {
        return handle(path, signing, answer, request);
    });
}

std::vector<SigningGameServer::Received> SigningGameServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void SigningGameServer::record(Received received) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(std::move(received));
}

Reply SigningGameServer::handle(const std::string& path, Signing signing, const Answer& answer,
                                const engine::testing::LoopbackHttpServer::Request& request) {
    Received received;
    received.path = path;
    const auto fields = sandbox::SignedForm::parse(request.body);
    if (!fields) {
        received.refusal = "malformed form";
    } else {
        received.requestJson = fields->requestJson;
        received.signature = fields->signature;
        received.refusal = check(signing, received.requestJson, received.signature);
    }
    received.accepted = received.refusal.empty();
    // Read before the record is moved away.
    bool accepted = received.accepted;
    record(std::move(received));

    Reply reply;
    if (!accepted) {
        reply.status = kRefusedHttpStatus;
        reply.body = "{\"status\":-1}";
        return reply;
    }
    reply.status = answer.httpStatus;
    reply.body = answer.body;
    reply.delaySeconds = answer.delaySeconds;
    reply.dropWithoutAnswer = answer.dropWithoutAnswer;
    return reply;
}

std::string SigningGameServer::check(Signing signing, const std::string& json, const std::string& signature) const {
    Credentials credentials;
    {
        // Copying under the lock gives one consistent set of credentials and leaves the hashing
        // outside it.
        std::lock_guard<std::mutex> lock(mutex_);
        credentials = credentials_;
    }
    bool withAccount = signing == Signing::AccountAndSession || signing == Signing::AccountOnly;
    // With secret "S", account "A" and session "T" the key is "SAT" for AccountAndSession, "SA"
    // for AccountOnly and "S" for the other two.
    std::string key = secret_;
    if (withAccount) key += credentials.accountId;
    if (signing == Signing::AccountAndSession) key += credentials.sessionId;
    if (signature != sandbox::SignedForm::hmacSha1Hex(key, json)) return "bad signature";

    rapidjson::Document document;
    if (engine::json::parseDocument(document, json).IsError() || !document.IsObject()) return "request is not a JSON object";
    auto userId = document.FindMember("user_id");
    bool hasUserId = userId != document.MemberEnd();
    // Has to precede the next line, which refuses a user_id in requests signed without the
    // account.
    if (signing == Signing::SecretOnlyNamingUser) return "";
    if (!withAccount) return hasUserId ? "unexpected user_id" : "";
    // GetInt is valid only on an integer, so the type is tested first; a user_id sent as the
    // string "12" is refused.
    if (!hasUserId || !userId->value.IsInt() || userId->value.GetInt() != credentials.userId) return "wrong user_id";
    return "";
}

}  // namespace testsupport
