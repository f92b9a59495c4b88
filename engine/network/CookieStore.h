#pragma once

#include <array>
#include <mutex>

#include <curl/curl.h>

namespace engine::network {

// One in-memory cookie store shared by the transfers that attach it (a curl share object).
// Never written to disk. Transfers on any thread may use it; curl takes the locks.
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
    static void lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* self);
    static void unlock(CURL* handle, curl_lock_data data, void* self);

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
};

}  // namespace engine::network
