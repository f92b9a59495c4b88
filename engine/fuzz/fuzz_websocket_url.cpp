// Takes the input apart as a WebSocket address and checks what an accepted one promises: a host,
// a port of 1 to 65535, a target that starts with "/", and nothing in the host, the Host header or
// the target that could end a header line or split a field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/network/WebSocketUrl.h"

namespace {

[[noreturn]] void failWith(const char* reason, const std::string& url) {
    std::fprintf(stderr, "address result: %s for %s\n", reason, url.c_str());
    std::abort();
}

bool holdsSpaceOrControl(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::network::WebSocketUrl> parsed = engine::network::WebSocketUrl::parse(url);
    if (!parsed) return 0;
    if (parsed->host.empty()) failWith("no host", url);
    if (parsed->target.empty() || parsed->target.front() != '/') failWith("a target without a leading slash", url);
    if (holdsSpaceOrControl(parsed->host) || holdsSpaceOrControl(parsed->hostHeader) ||
        holdsSpaceOrControl(parsed->target)) {
        failWith("a space or control character", url);
    }
    const std::string& port = parsed->port;
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535) {
        failWith("a port out of range", url);
    }
    return 0;
}
