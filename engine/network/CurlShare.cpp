/*
 * Sets up libcurl share objects with per-data locks and hands the process-wide one to easy
 * handles. The first attach builds that share through handle(), which uses the same shareCaches
 * that other share owners can call.
 */
#include "engine/network/CurlShare.h"

#include "engine/base/EngineLog.h"

namespace engine::network {

// The lock callbacks and their user data go in before any data is shared. After the first failure
// the remaining calls are skipped and false is returned.
bool CurlShare::shareCaches(CURLSH* share, Locks& locks) {
    bool ok = curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &CurlShare::lock) == CURLSHE_OK;
    ok = ok && curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &CurlShare::unlock) == CURLSHE_OK;
    ok = ok && curl_share_setopt(share, CURLSHOPT_USERDATA, &locks) == CURLSHE_OK;
    for (const curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS}) {
        ok = ok && curl_share_setopt(share, CURLSHOPT_SHARE, data) == CURLSHE_OK;
    }
    return ok;
}

CURLSH* CurlShare::handle() {
    static Locks locks;
    // A static initialiser runs once even when threads race here. A failure is kept too: later
    // calls get null without a retry or another log line.
    static CURLSH* const share = [] {
        // Counted by libcurl, so an earlier or later initialisation elsewhere does no harm.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        CURLSH* made = curl_share_init();
        if (made != nullptr && !shareCaches(made, locks)) {
            curl_share_cleanup(made);
            made = nullptr;
        }
        if (made == nullptr) log::error("HTTP: no shared connection cache; every transfer connects anew");
        return made;
    }();
    return share;
}

bool CurlShare::attach(CURL* easy) {
    CURLSH* share = handle();
    return share != nullptr && curl_easy_setopt(easy, CURLOPT_SHARE, share) == CURLE_OK;
}

// The access kind is ignored, so readers also lock exclusively. The kind of data indexes the
// array, hence the range check, which unlock repeats so that the two stay paired.
void CurlShare::lock(CURL*, curl_lock_data data, curl_lock_access, void* locks) {
    if (data >= 0 && data < CURL_LOCK_DATA_LAST) (*static_cast<Locks*>(locks))[data].lock();
}

void CurlShare::unlock(CURL*, curl_lock_data data, void* locks) {
    if (data >= 0 && data < CURL_LOCK_DATA_LAST) (*static_cast<Locks*>(locks))[data].unlock();
}

}  // namespace engine::network
