#pragma once

#include <curl/curl.h>

#include "engine/network/CurlShare.h"

namespace engine::network {

// One in-memory cookie store shared by the transfers that attach it (a curl share object, which
// also holds its own connection and DNS caches, since an easy handle can use one
// share only). Never written to disk. Transfers on any thread may use it; curl takes the locks.
class CookieStore {
public:
    CookieStore();
    // Every transfer that attached the store must have finished.
    ~CookieStore();
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // Makes the easy handle read and write cookies in this store only.
    void attach(CURL* easy);

private:
    CurlShare::Locks locks_;
    CURLSH* share_;
};

}  // namespace engine::network
