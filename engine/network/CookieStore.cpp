#include "engine/network/CookieStore.h"

#include "engine/base/EngineLog.h"
#include "engine/network/CurlShare.h"

namespace engine::network {

CookieStore::CookieStore() : share_(curl_share_init()) {
    if (share_ == nullptr) {
        log::error("HTTP cookie store could not be made; cookies stay off");
        return;
    }
    // The cookies' transfers keep reusing connections, as the others do through the process's
    // share.
    CurlShare::shareCaches(share_, locks_);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieStore::~CookieStore() {
    if (share_ != nullptr) curl_share_cleanup(share_);
}

void CookieStore::attach(CURL* easy) {
    if (share_ == nullptr) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    // An empty file name turns the cookie engine on without reading any file.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

}  // namespace engine::network
