#pragma once

namespace sandbox {

class EndpointTable;

// The home screen's paths that answer the same to every player: the notices (an important one
// whose title wraps, one with a banner in the served tree, one whose banner file is missing) and
// the banners (the event page first, the gacha, an application link, one aimed outside what the
// client allows; one image missing).
class HomeEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
