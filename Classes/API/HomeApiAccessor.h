#pragma once

#include <string>

#include <rapidjson/document.h>

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// One request to the game server; every endpoint derives from it. It adds the user id and the
// common fields to the request dictionary, signs its JSON text with HMAC-SHA1, posts it to the
// server's base URL plus the endpoint's path, parses the answer and routes it by HTTP status:
// 200 to the endpoint's onResponseParsed, 495 to 499, 503 and no response to the delegate's
// routing requestFailed, anything else to its plain requestFailed. The request in flight keeps
// the accessor alive, so an owner may release it early; an owner that goes away clears the
// delegate first. Main thread only.
class HomeApiAccessor : public engine::Ref {
public:
    // The engine's POST request type.
    static constexpr int kPostRequestType = 1;

    HomeApiAccessor() = default;
    explicit HomeApiAccessor(HomeApiAccessorDelegate* delegate) : delegate_(delegate) {}
    ~HomeApiAccessor() override;

    virtual void setDelegate(HomeApiAccessorDelegate* delegate) { delegate_ = delegate; }
    virtual HomeApiAccessorDelegate* getDelegate() { return delegate_; }
    // The dictionary may be null; otherwise the common fields are added to it. The account flag
    // adds the user id and the account id to the signing key, the session flag the session id.
    virtual void sendRequest(engine::Dictionary* request, bool useAccount, bool useSession);
    // The endpoint's path under the server's base URL, such as "/battle/entry".
    virtual std::string getPath() const = 0;
    // DOM endpoints read the answer as a RapidJSON document instead of a dictionary.
    virtual bool isUseRapidJson() { return false; }
    virtual int getRequestType() { return kPostRequestType; }
    // The answer of a dictionary endpoint, on HTTP 200, in responseDictionary.
    virtual void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The answer of a DOM endpoint on HTTP 200; a null document when the body did not parse.
    virtual void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                                  const rapidjson::Document& document);
    // Fills the request's body with the signed form "request=...&signature=...".
    virtual bool setupRequestFromDictionary(engine::network::HttpRequest* request, engine::Dictionary* dictionary,
                                            bool useAccount, bool useSession);

    // The last HTTP status: -1 when no response arrived, 0 before the first answer.
    int getHTTPResponseStatusCode() const { return httpResponseStatusCode_; }
    // The integer "status" of the last answer's body, 0 when absent.
    int getStatusCode() const { return statusCode_; }

    // The HTTP client's completion, on the main thread.
    void onRequestCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // The last answer's body as a dictionary (retained), or null. Owners of endpoints that keep
    // no parsed fields of their own read the answer from here.
    engine::Dictionary* responseDictionary = nullptr;

private:
    static std::string signingKey(bool useAccount, bool useSession);
    static void addCommonFields(engine::Dictionary* dictionary);
    void replaceResponseDictionary(const std::string& body);
    bool readDocument(const std::string& body, rapidjson::Document& document);
    bool readDictionary(const std::string& body);
    void deliverSuccess(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                        const rapidjson::Document& document);
    void route(engine::network::HttpClient* client, engine::network::HttpResponse* response,
               const std::string& body, const rapidjson::Document& document, bool needsLogin);

    HomeApiAccessorDelegate* delegate_ = nullptr;
    int httpResponseStatusCode_ = 0;
    int statusCode_ = 0;
};

// Copies A-Z, a-z, 0-9, "-", ".", "_" and "~"; every other byte becomes "%" and two lower-case
// hex digits.
std::string percent_encode(const std::string& text);
