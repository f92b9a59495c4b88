#pragma once

#include <curl/curl.h>

namespace engine::network {

// Performs easy handles through one libcurl multi handle per thread, kept for the thread's life.
// curl_easy_perform makes a multi handle of its own for every new easy handle, with a wake-up
// socket pair that is made and closed again with it; a thread that performs one new easy handle
// after another saves that by driving each of them through its own lasting multi handle instead.
// Everything else behaves as curl_easy_perform: the transfer's time-outs, its progress callback
// at least once a second, and the same result codes.
class ThreadCurlMulti {
public:
    // Performs the transfer on the calling thread and returns its result; the easy handle is
    // detached from the multi handle again before it returns, so the caller may clean it up.
    static CURLcode perform(CURL* easy);

private:
    static CURLM* handle();
    static CURLcode drive(CURLM* multi);
};

}  // namespace engine::network
