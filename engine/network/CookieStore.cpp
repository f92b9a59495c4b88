#include "engine/network/CookieStore.h"

#include "engine/base/EngineLog.h"

namespace engine::network {

CookieStore::CookieStore() : share_(curl_share_init()) {
    if (share_ == nullptr) {
        log::error("HTTP cookie store could not be made; cookies stay off");
        return;
    }
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieStore::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieStore::unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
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

void CookieStore::lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    if (data < 0 || data >= CURL_LOCK_DATA_LAST) return;
    static_cast<CookieStore*>(self)->locks_[data].lock();
}

void CookieStore::unlock(CURL*, curl_lock_data data, void* self) {
    if (data < 0 || data >= CURL_LOCK_DATA_LAST) return;
    static_cast<CookieStore*>(self)->locks_[data].unlock();
}

}  // namespace engine::network
