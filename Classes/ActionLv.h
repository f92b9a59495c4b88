#pragma once

namespace kiv {

// The action experience at which one action level begins.
struct ActionLv {
    int xp = 0;
};

}  // namespace kiv
