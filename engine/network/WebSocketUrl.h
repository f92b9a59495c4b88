#pragma once

#include <optional>
#include <string>

namespace engine::network {

// A ws:// or wss:// URL taken apart for connecting. parse() refuses anything else, and any URL
// with spaces or control characters, so nothing from the URL can end up as an extra header line.
struct WebSocketUrl {
    bool secure = false;
    std::string host;        // without the brackets of an IPv6 literal
    std::string port;        // "80" or "443" when the URL names none
    std::string hostHeader;  // host, with ":port" when it is not the default
    std::string target;      // path and query, at least "/"

    const char* scheme() const { return secure ? "wss" : "ws"; }

    static std::optional<WebSocketUrl> parse(const std::string& url);
};

}  // namespace engine::network
