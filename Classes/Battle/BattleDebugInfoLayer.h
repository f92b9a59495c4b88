#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// The hooks of the battle's diagnostic overlay. The battle shows no such overlay: each hook takes
// what the battle reports and does nothing with it.
class BattleDebugInfoLayer {
public:
    static void addDebugInfoLayerTo(engine::Node* parent);
    static void slideText(const std::string& text);
    static void fallText(const std::string& text);
    static void pingIndicate(std::uint64_t pingMs);
    static void redAlert(const std::string& text);
    static void sentinelIndicate(float secondsLeft);
};
