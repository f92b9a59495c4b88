#include "tests/support/SigningGameServer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>

#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "engine/testing/TestCertificates.h"

namespace testsupport {

namespace {

using Reply = engine::testing::LoopbackHttpServer::Reply;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding as a web server does it: "+" is a space, "%XX" a byte.
bool formDecode(const std::string& text, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size()) return false;
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return true;
}

// The form's fields by name; false when a pair lacks its "=" or a name repeats.
bool parseForm(const std::string& body, std::map<std::string, std::string>& fields) {
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t equals = pair.find('=');
        if (equals == std::string::npos) return false;
        std::string name;
        std::string value;
        if (!formDecode(pair.substr(0, equals), name) || !formDecode(pair.substr(equals + 1), value)) return false;
        if (!fields.emplace(name, value).second) return false;
        start = end + 1;
    }
    return true;
}

std::string hmacSha1(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

}  // namespace

SigningGameServer::SigningGameServer(std::string secret) : secret_(std::move(secret)), server_(true) {
    engine::testing::TestCertificates::get();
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
    std::map<std::string, std::string> fields;
    if (!parseForm(request.body, fields) || fields.size() != 2 || !fields.count("request") ||
        !fields.count("signature")) {
        received.refusal = "malformed form";
    } else {
        received.requestJson = fields["request"];
        received.signature = fields["signature"];
        received.refusal = check(signing, received.requestJson, received.signature);
    }
    received.accepted = received.refusal.empty();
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
        std::lock_guard<std::mutex> lock(mutex_);
        credentials = credentials_;
    }
    bool withAccount = signing == Signing::AccountAndSession || signing == Signing::AccountOnly;
    std::string key = secret_;
    if (withAccount) key += credentials.accountId;
    if (signing == Signing::AccountAndSession) key += credentials.sessionId;
    if (signature != hmacSha1(key, json)) return "bad signature";

    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) return "request is not a JSON object";
    auto userId = document.FindMember("user_id");
    bool hasUserId = userId != document.MemberEnd();
    if (signing == Signing::SecretOnlyNamingUser) return "";
    if (!withAccount) return hasUserId ? "unexpected user_id" : "";
    if (!hasUserId || !userId->value.IsInt() || userId->value.GetInt() != credentials.userId) return "wrong user_id";
    return "";
}

}  // namespace testsupport
