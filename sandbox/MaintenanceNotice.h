#pragma once

#include <string>

namespace sandbox {

// The maintenance document "503.json" that the static pages server offers.
struct MaintenanceNotice {
    std::string titleType = "planned";  // "planned" or "emergency"
    std::string range;
    std::string content;

    // What the server offers until told otherwise: an announced maintenance whose text is
    // longer than the notice shows at once.
    static MaintenanceNotice announced() {
        std::string content;
        for (int line = 1; line <= 30; ++line) {
            content += "Line " + std::to_string(line) + " of the maintenance notes: the sandbox's servers are resting.\n";
        }
        return {"planned", "2024/01/01 02:00 ~ 2024/01/01 06:00", content};
    }
};

}  // namespace sandbox
