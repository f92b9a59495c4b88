#pragma once

#include <array>
#include <mutex>

#include <curl/curl.h>

namespace engine::network {

// The process's one libcurl share: the cache of open connections and the DNS cache, so that a new
// easy handle reuses the connection of an earlier transfer to the same server instead of
// connecting and shaking hands again. TLS sessions are not shared: with this libcurl and
// OpenSSL 3 a session resumed on one thread is copied while another frees it. Transfers on any
// thread may use it; the share takes one lock per kind of data. libcurl drops a connection that
// failed or that the server closed rather than hand it to the next transfer. It lives until the
// process ends, since detached workers may still hold easy handles that use it.
class CurlShare {
public:
    // One lock per kind of data a share holds; it must outlive the share.
    using Locks = std::array<std::mutex, CURL_LOCK_DATA_LAST>;

    // Makes the easy handle use the share; false (and a log line) when there is no share, in
    // which case the transfer connects on its own.
    static bool attach(CURL* easy);
    // Puts the connection and DNS caches in another share (one that also keeps
    // cookies, say; an easy handle can use one share only), guarded by the given locks.
    static bool shareCaches(CURLSH* share, Locks& locks);

private:
    static CURLSH* handle();
    static void lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* locks);
    static void unlock(CURL* easy, curl_lock_data data, void* locks);
};

}  // namespace engine::network
