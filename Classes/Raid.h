#pragma once

#include <string>

namespace kiv {

// One raid boss of the event.
struct Raid {
    int id = 0;
    std::string name;
    int boss = 0;
};

}  // namespace kiv
