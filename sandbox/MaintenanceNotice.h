#pragma once

#include <string>

namespace sandbox {

// The maintenance document "503.json" that the static pages server offers.
struct MaintenanceNotice {
    std::string titleType = "planned";  // "planned" or "emergency"
    std::string range;
    std::string content;
};

}  // namespace sandbox
