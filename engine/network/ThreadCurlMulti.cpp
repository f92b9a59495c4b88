#include "engine/network/ThreadCurlMulti.h"

#include <memory>

namespace engine::network {
namespace {

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The longest wait between two turns of a transfer, so that its progress callback (and with it
// an abort) runs at least once a second even when nothing arrives.
constexpr int kLongestWaitMs = 1000;

CURLcode fromMultiCode(CURLMcode code) {
    return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
}

}  // namespace

CURLM* ThreadCurlMulti::handle() {
    thread_local std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    return multi.get();
}

CURLcode ThreadCurlMulti::perform(CURL* easy) {
    CURLM* multi = handle();
    if (multi == nullptr) return curl_easy_perform(easy);
    const CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) return fromMultiCode(added);
    const CURLcode result = drive(multi);
    curl_multi_remove_handle(multi, easy);
    return result;
}

// Runs the multi handle's one transfer to its end.
CURLcode ThreadCurlMulti::drive(CURLM* multi) {
    for (;;) {
        int running = 0;
        CURLMcode code = curl_multi_perform(multi, &running);
        if (code != CURLM_OK) return fromMultiCode(code);
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) return message->data.result;
            }
            return CURLE_BAD_FUNCTION_ARGUMENT;  // ended without a result: cannot happen
        }
        code = curl_multi_poll(multi, nullptr, 0, kLongestWaitMs, nullptr);
        if (code != CURLM_OK) return fromMultiCode(code);
    }
}

}  // namespace engine::network
