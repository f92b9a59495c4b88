/*
 * Signs and sends a request for the endpoint classes, then reads the answer and routes it to the
 * endpoint or its owner. sendRequest builds the URL, the common fields and the signature;
 * onRequestCompleted parses the body as a rapidjson document or an engine dictionary, depending on
 * isUseRapidJson. The status fields and responseDictionary are set before any handler runs, so
 * handlers and owners can read them.
 */
#include "Classes/API/HomeApiAccessor.h"

#include <rapidjson/error/en.h>

#include "Classes/API/ApiClientInfo.h"
#include "Classes/API/ApiSettings.h"
#include "Classes/API/HmacSha1.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/Clock.h"

namespace {

constexpr int kConnectTimeoutSeconds = 15;
constexpr int kReadTimeoutSeconds = 20;
constexpr int kHttpOk = 200;
constexpr int kNoResponse = -1;

// These codes take the three-argument requestFailed, which also gets the parsed body; other
// failures such as 500 take the two-argument one. The value -1 is in the set, so a request without
// a response is routed here too.
bool isRoutedFailure(int httpStatus) {
    return (httpStatus >= 495 && httpStatus <= 499) || httpStatus == 503 || httpStatus == kNoResponse;
}

bool isUnreservedByte(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// Replaces the key if present, so that it ends up last.
void setString(engine::Dictionary* dictionary, const std::string& key, const std::string& value) {
    dictionary->set(engine::String::create(value), key);
}

}  // namespace

// Encodes byte by byte, so a space becomes %20, a slash %2f, and a two-byte UTF-8 character two
// such groups.
std::string percent_encode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Three characters per byte is the longest possible result, so the writes below need no bounds
    // check; the unused tail is cut off at the end.
    std::string encoded(text.size() * 3, '\0');
    char* out = encoded.data();
    for (char c : text) {
        // A plain char may be signed, and a byte of 0x80 or above would then give a negative index
        // into kDigits.
        auto byte = static_cast<unsigned char>(c);
        if (isUnreservedByte(byte)) {
            *out++ = c;
        } else {
            *out++ = '%';
            *out++ = kDigits[byte >> 4];
            *out++ = kDigits[byte & 0x0f];
        }
    }
    encoded.resize(static_cast<std::size_t>(out - encoded.data()));
    return encoded;
}

HomeApiAccessor::~HomeApiAccessor() {
    if (responseDictionary != nullptr) responseDictionary->release();
}

void HomeApiAccessor::sendRequest(engine::Dictionary* request, bool useAccount, bool useSession) {
    // Both codes are cleared so that the values of an earlier answer are not taken for this
    // request's while it is under way.
    httpResponseStatusCode_ = 0;
    statusCode_ = 0;

    std::string url = ConnectionSetting::url() + getPath();
    QVLogger::log(QVLogger::Debug, "%s:%d URL=%s Port=%d", __PRETTY_FUNCTION__, __LINE__, url.c_str(),
                  ConnectionSetting::port());

    auto* client = engine::network::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->setTimeoutForRead(kReadTimeoutSeconds);

    auto* httpRequest = new engine::network::HttpRequest();
    httpRequest->setUrl(url);
    httpRequest->setRequestType(static_cast<engine::network::HttpRequest::Type>(getRequestType()));
    httpRequest->setResponseCallback(this, httpresponse_selector(HomeApiAccessor::onRequestCompleted));

    // Endpoints without parameters send null, but the common fields and the signature still need a
    // dictionary to work on.
    if (request == nullptr) request = engine::Dictionary::create();
    setupRequestFromDictionary(httpRequest, request, useAccount, useSession);

    client->sendImmediate(httpRequest);
    // Gives up the reference that came with new; the request must not be used here afterwards.
    httpRequest->release();
}

// The key is the secret, then the account id, then the session id, with the parts that are not
// asked for left out. The order matters, because the same parts joined differently give another
// signature.
std::string HomeApiAccessor::signingKey(bool useAccount, bool useSession) {
    std::string key = ApiSettings::signingSecret();
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    if (useAccount) key += settings->getAccountId();
    if (useSession) key += settings->getSessionId();
    return key;
}

// Writes into the endpoint's own dictionary and replaces entries it may have set under these
// names. All the values are stored as text, including the timestamp.
void HomeApiAccessor::addCommonFields(engine::Dictionary* dictionary) {
    setString(dictionary, "timestamp", std::to_string(engine::clock::nowUnixSeconds()));
    setString(dictionary, "client_version", ApiClientInfo::clientVersion());
    setString(dictionary, "asset_version", ApiClientInfo::assetVersion());
    setString(dictionary, "os", ApiClientInfo::osName());
    setString(dictionary, "os_version", ApiClientInfo::osVersion());
    setString(dictionary, "language", "ja");
}

bool HomeApiAccessor::setupRequestFromDictionary(engine::network::HttpRequest* request, engine::Dictionary* dictionary,
                                                 bool useAccount, bool useSession) {
    std::string key = signingKey(useAccount, useSession);
    if (useAccount) {
        dictionary->set(engine::Number::create(kiv::SaveDataManager::getInstance()->getUserId()), "user_id");
    }
    addCommonFields(dictionary);

    // Written once, after the last field is added, because the text that is signed and the text
    // that is sent must be identical.
    std::string json = engine::json::write(dictionary);
    // The signature covers the plain JSON, not its percent-encoded form, so it has to be checked
    // after decoding. It needs no encoding itself, being hex digits only.
    std::string body = "request=" + percent_encode(json) + "&signature=" + kiv::hmacSha1Hex(key, json);
    request->setRequestData(body.data(), body.size());
    return true;
}

void HomeApiAccessor::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {}

void HomeApiAccessor::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                       const rapidjson::Document&) {}

void HomeApiAccessor::replaceResponseDictionary(const std::string& body) {
    // The accessor holds one reference to the current dictionary. It is dropped here or in the
    // destructor, so a pointer from an earlier answer must not be kept without a retain of its
    // own.
    if (responseDictionary != nullptr) responseDictionary->release();
    responseDictionary = engine::json::parseDictionary(body);
    if (responseDictionary != nullptr) responseDictionary->retain();
}

// Returns whether "needs_login" is the literal true; a document that does not parse is left null.
bool HomeApiAccessor::readDocument(const std::string& body, rapidjson::Document& document) {
    const rapidjson::ParseResult parsed = engine::json::parseDocument(document, body);
    if (parsed.IsError()) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__,
                      rapidjson::GetParseError_En(parsed.Code()));
        return false;
    }
    // FindMember below requires an object; an answer such as [] or 5 leaves the status at 0.
    if (!document.IsObject()) return false;
    const rapidjson::Value& root = document;
    auto status = root.FindMember("status");
    // Only a JSON integer in the int range counts. For 1.0, "1" or a missing member the status
    // stays at 0.
    if (status != root.MemberEnd() && status->value.IsInt()) statusCode_ = status->value.GetInt();
    auto needsLogin = root.FindMember("needs_login");
    return needsLogin != root.MemberEnd() && needsLogin->value.IsTrue();
}

// Returns whether "needs_login" is the boolean true.
bool HomeApiAccessor::readDictionary(const std::string& body) {
    replaceResponseDictionary(body);
    // The status stays at the 0 set by the caller, and deliverSuccess later recognises the null
    // dictionary as an unreadable answer.
    if (responseDictionary == nullptr) return false;
    statusCode_ = responseDictionary->intValue("status");
    return responseDictionary->boolValue("needs_login");
}

void HomeApiAccessor::onRequestCompleted(engine::network::HttpClient* client,
                                         engine::network::HttpResponse* response) {
    const std::vector<char>* data = response->getResponseData();
    std::string body(data->begin(), data->end());
    httpResponseStatusCode_ = static_cast<int>(response->getResponseCode());
    // Reset because both readers can return without setting it.
    statusCode_ = 0;

    rapidjson::Document document;
    // Parsed before the HTTP status is looked at, so failures also carry the body's status. In
    // document mode responseDictionary is not touched here.
    bool needsLogin = isUseRapidJson() ? readDocument(body, document) : readDictionary(body);
    route(client, response, body, document, needsLogin);
}

void HomeApiAccessor::route(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                            const std::string& body, const rapidjson::Document& document, bool needsLogin) {
    if (httpResponseStatusCode_ == kHttpOk) {
        // Stored before delivery, so that code run by the owner's callback already sees it. For
        // other HTTP statuses the flag in the body is ignored.
        if (needsLogin) kiv::SaveDataManager::getInstance()->setNeedsLogin(true);
        deliverSuccess(client, response, document);
    } else if (isRoutedFailure(httpResponseStatusCode_)) {
        // In document mode the dictionary has not been built from this body yet, and the owner
        // would otherwise receive the one from an earlier failure. It is null when the body does
        // not parse.
        if (isUseRapidJson()) replaceResponseDictionary(body);
        if (delegate_ != nullptr) delegate_->requestFailed(this, httpResponseStatusCode_, responseDictionary);
    } else if (delegate_ != nullptr) {
        delegate_->requestFailed(this, httpResponseStatusCode_);
    }
}

void HomeApiAccessor::deliverSuccess(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                                     const rapidjson::Document& document) {
    if (isUseRapidJson()) {
        // Called even when the body did not parse, so handlers must cope with a null document, as
        // the DomReader look-ups do.
        onResponseParsed(client, response, document);
    } else if (responseDictionary != nullptr) {
        // Handlers of this overload can use responseDictionary without a null check because of the
        // condition above.
        onResponseParsed(client, response);
    } else if (delegate_ != nullptr) {
        // Without this the owner would wait for an answer that never comes.
        delegate_->requestFailed(this, httpResponseStatusCode_);
    }
}
