#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sandbox/EndpointCall.h"
#include "sandbox/Signing.h"

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

// The game server's paths: how each is signed and the handler that answers it. A handler returns
// the answer's body (autoreleased); "status" is its own business.
class EndpointTable {
public:
    using Handler = std::function<engine::Dictionary*(EndpointCall&)>;
    struct Entry {
        Signing signing = Signing::AccountAndSession;
        Handler handler;
    };

    // Every path of the game server, with its handler.
    static EndpointTable standard();

    void add(const std::string& path, Signing signing, Handler handler);
    const Entry* find(const std::string& path) const;
    std::vector<std::string> paths() const;

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace sandbox
