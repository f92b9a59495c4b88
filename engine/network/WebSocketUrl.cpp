/*
 * Turns a URL string into the separate pieces needed to connect, or into nullopt at the first
 * check that fails. The bytes are checked first, then the scheme, and the authority is cut out and
 * split into host and port. The default port, Host header text and request target are derived
 * last, from parts already accepted.
 */
#include "engine/network/WebSocketUrl.h"

#include <algorithm>
#include <cctype>

namespace engine::network {
namespace {

bool hasUnsafeCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the
        // cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isValidPort(const std::string& port) {
    // Five digits at most keep std::stoi within int, so 99999 reaches the range test below instead
    // of throwing.
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    const int value = std::stoi(port);
    return value >= 1 && value <= 65535;
}

// Splits "host", "host:port", "[v6]" or "[v6]:port"; false when malformed.
bool splitAuthority(const std::string& authority, std::string& host, std::string& port, bool& bracketed) {
    std::string rest;
    bracketed = !authority.empty() && authority.front() == '[';
    if (bracketed) {
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
    } else {
        // Splitting at the first colon refuses an IPv6 address without brackets: "::1" leaves ":1"
        // as the port, which is not all digits.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string::npos) rest = authority.substr(colon);
    }
    if (!rest.empty()) {
        port = rest.substr(1);
        if (!isValidPort(port)) return false;
    }
    return !host.empty();
}

}  // namespace

std::optional<WebSocketUrl> WebSocketUrl::parse(const std::string& url) {
    if (hasUnsafeCharacter(url)) return std::nullopt;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = lowercase(url.substr(0, schemeEnd));
    if (scheme != "ws" && scheme != "wss") return std::nullopt;

    WebSocketUrl parsed;
    parsed.secure = scheme == "wss";
    const auto authorityStart = schemeEnd + 3;
    const auto authorityEnd = url.find_first_of("/?#", authorityStart);
    // With no '/', '?' or '#', authorityEnd is npos and the huge count is clamped to the end of
    // the string.
    const std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // Credentials in the URL are not supported: they would travel in no header we send.
    if (authority.find('@') != std::string::npos) return std::nullopt;

    std::string port;
    bool bracketed = false;
    if (!splitAuthority(authority, parsed.host, port, bracketed)) return std::nullopt;
    const std::string defaultPort = parsed.secure ? "443" : "80";
    parsed.port = port.empty() ? defaultPort : port;
    parsed.hostHeader = bracketed ? "[" + parsed.host + "]" : parsed.host;
    if (parsed.port != defaultPort) parsed.hostHeader += ":" + parsed.port;

    std::string target = authorityEnd == std::string::npos ? "" : url.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    parsed.target = (target.empty() || target.front() != '/') ? "/" + target : target;
    return parsed;
}

}  // namespace engine::network
