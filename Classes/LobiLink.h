#pragma once

#include <string>

namespace kiv::lobi {

// Which page of the outside community service opens.
enum class LobiType : int {
    PublicGroups = 1,  // the public group list of the game's category
    Group = 2,         // the game's own group
};

// The page's link into the community app (scheme "lobi") and on its web site, both carrying the
// game's own URL scheme as "backScheme" (percent-encoded) so that the service can return.
struct LobiLinks {
    std::string app;
    std::string web;
};
LobiLinks linksFor(LobiType kind);

// Opens the page in the community app when that app is installed, else the web page in the
// system browser. Main thread only.
void openLobi(LobiType kind);

}  // namespace kiv::lobi
