#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"

// Shows every vorl received as a line of text that flies across the screen from right to left in
// 3 s, at the height its sender chose (0 to 100 of the layer's height) and in the colour of the
// sender's panel. Several fly at once when they arrive close together. Main thread only.
class BattleVorlPlayLayer : public engine::Node, public engine::NodeLoadedListener {
public:
    static constexpr const char* kFont = "fonts/SkipStd-B.ttf";
    static constexpr float kFontSize = 36;
    static constexpr float kFlySeconds = 3.0f;

    static BattleVorlPlayLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void playVorl(const std::string& text, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int height);
};
