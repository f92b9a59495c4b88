#include "engine/network/CurlTransfer.h"

#include <memory>

#include "engine/base/EngineLog.h"
#include "engine/network/CookieStore.h"
#include "engine/network/CurlShare.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/ThreadCurlMulti.h"

namespace engine::network {
namespace {

const char* methodName(int type) {
    switch (static_cast<HttpRequest::Type>(type)) {
        case HttpRequest::Type::POST: return "POST";
        case HttpRequest::Type::PUT: return "PUT";
        case HttpRequest::Type::DELETE: return "DELETE";
        default: return "GET";
    }
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// The calling thread's easy handle, kept from one transfer to the next and reset to its defaults
// for each (the connection and DNS caches stay in the shared cache): making and cleaning up a
// handle for every request costs more than the reset, and the clean-up kept the thread busy after
// the answer had been handed over.
std::unique_ptr<CURL, EasyDeleter>& threadEasy() {
    thread_local std::unique_ptr<CURL, EasyDeleter> easy;
    return easy;
}

// The thread's handle reset, or a new one; null when none could be made.
CURL* resetThreadEasy() {
    std::unique_ptr<CURL, EasyDeleter>& easy = threadEasy();
    if (easy) {
        curl_easy_reset(easy.get());
    } else {
        easy.reset(curl_easy_init());
    }
    return easy.get();
}

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlTransfer::CurlTransfer(const HttpRequest& request, Settings settings)
    : url_(request.getUrl()),
      type_(static_cast<int>(request.getRequestType())),
      data_(request.getRequestData()),
      headers_(request.getHeaders()),
      settings_(std::move(settings)) {}

TransferOutcome CurlTransfer::run() {
    outcome_ = TransferOutcome{};
    outcome_.maxBodyBytes = settings_.maxBodyBytes;
    CURL* easy = resetThreadEasy();
    if (easy == nullptr) {
        outcome_.error = "could not make a curl handle";
        log::error("HTTP %s %s: could not make a curl handle", methodName(type_), logTarget().c_str());
        return std::move(outcome_);
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* rawHeaders = nullptr;
    const bool configured = configure(easy, rawHeaders, errorBuffer);
    std::unique_ptr<curl_slist, ListDeleter> headers(rawHeaders);
    if (!configured) {
        outcome_.error = "could not set up the request";
        log::error("HTTP %s %s: could not set up the request", methodName(type_), logTarget().c_str());
        return std::move(outcome_);
    }

    const CURLcode result = ThreadCurlMulti::perform(easy);
    if (result == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome_.responseCode);
    } else {
        recordFailure(result, errorBuffer);
    }
    // libcurl's reset forgets the cookie file names a handle was given without freeing them, so a
    // handle that took one is cleaned up instead of being reset for the next transfer.
    if (settings_.cookies != nullptr) threadEasy().reset();
    return std::move(outcome_);
}

// A transfer that failed part-way gives no answer at all, never a partial one.
void CurlTransfer::recordFailure(CURLcode result, const char* errorBuffer) {
    outcome_.responseCode = -1;
    outcome_.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
    outcome_.body.clear();
    if (outcome_.bodyTooLong || result == CURLE_FILESIZE_EXCEEDED) {
        outcome_.error = "the answer is longer than " + std::to_string(settings_.maxBodyBytes) + " bytes";
        log::warn("HTTP %s %s failed: %s", methodName(type_), logTarget().c_str(), outcome_.error.c_str());
    } else {
        // curl's detailed message may quote the URL; the log gets the generic one.
        log::warn("HTTP %s %s failed: %s", methodName(type_), logTarget().c_str(), curl_easy_strerror(result));
    }
}

bool CurlTransfer::configure(CURL* easy, curl_slist*& headers, char* errorBuffer) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };

    set(CURLOPT_URL, url_.c_str());
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, "http,https");
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caBundle.empty()) set(CURLOPT_CAINFO, settings_.caBundle.c_str());
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings_.connectTimeoutSeconds));
    set(CURLOPT_TIMEOUT, static_cast<long>(settings_.totalTimeoutSeconds));
    // Refused before it starts when the length is announced; the body callback holds the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));

    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::appendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&outcome_));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::appendHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&outcome_));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::progress);
    set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(settings_.abort)));

    for (const auto& line : headers_) {
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (grown == nullptr) return false;
        headers = grown;
    }
    // No "100-continue" round trip before a body.
    curl_slist* grown = curl_slist_append(headers, "Expect:");
    if (grown == nullptr) return false;
    headers = grown;
    set(CURLOPT_HTTPHEADER, headers);

    if (settings_.cookies != nullptr) {
        settings_.cookies->attach(easy);
    } else {
        CurlShare::attach(easy);
    }
    if (ok) configureMethod(easy);
    return ok;
}

void CurlTransfer::configureMethod(CURL* easy) {
    const auto type = static_cast<HttpRequest::Type>(type_);
    if (type == HttpRequest::Type::GET) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (type != HttpRequest::Type::POST) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(type_));
    if (type == HttpRequest::Type::DELETE && data_.empty()) return;
    // The body as given; curl adds its default form content type unless a header names one.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data_.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data_.empty() ? "" : data_.data());
}

std::string CurlTransfer::schemeAndHost(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string target = "(unparsable URL)";
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            target = std::string(scheme) + "://" + host;
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return target;
}

size_t CurlTransfer::appendBody(char* data, size_t size, size_t count, void* outcome) {
    try {
        auto* received = static_cast<TransferOutcome*>(outcome);
        auto& body = received->body;
        if (size * count > received->maxBodyBytes - body.size()) {
            received->bodyTooLong = true;
            return 0;  // curl ends the transfer with a write error
        }
        body.insert(body.end(), data, data + size * count);
        return size * count;
    } catch (...) {
        return 0;  // out of memory: curl ends the transfer with a write error
    }
}

size_t CurlTransfer::appendHeader(char* data, size_t size, size_t count, void* outcome) {
    try {
        auto& header = static_cast<TransferOutcome*>(outcome)->header;
        header.insert(header.end(), data, data + size * count);
        return size * count;
    } catch (...) {
        return 0;
    }
}

int CurlTransfer::progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(abort);
    return flag != nullptr && flag->load() ? 1 : 0;
}

}  // namespace engine::network
