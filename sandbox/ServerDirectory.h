#pragma once

#include <string>

namespace sandbox {

// Where the sandbox's servers listen, as the answers name them: hosts are "127.0.0.1:PORT".
struct ServerDirectory {
    std::string gameUrl;       // the game server's base URL, root path included
    std::string assetBaseUrl;  // ends with "/"; the manifest is under "assets/assets.json"
    std::string pagesBaseUrl;  // the static pages server, without a final "/"
    std::string chatHost;
    std::string battleHost;    // named by battle entries
    std::string roomHost;      // named by room answers
    std::string caFile;        // the trust bundle that vouches for the servers' certificate
    int assetVersion = 1;      // the latest asset version the version check names
};

}  // namespace sandbox
