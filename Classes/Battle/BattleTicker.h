#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {
class ClippingNode;
class Label;
}  // namespace engine

// The scrolling hint line of the local player's panel: every 4 s the next hint scrolls in from
// the right, pauses in the middle and scrolls out to the left, clipped to the ticker's shape. A
// new hint list lets the current hint leave early and goes on with the new list, in an order from
// the engine's random seam; the same list again (by hash and first hint) changes nothing. The
// schedule runs while the ticker is on the screen. Main thread only.
class BattleTicker : public engine::Sprite {
public:
    static constexpr int kLabelTag = 776;
    static constexpr float kEnterTime = 0.5f;
    static constexpr float kShowTime = 3.0f;
    static constexpr float kShortPause = 0.2f;
    static constexpr float kExitTime = 0.5f;
    static constexpr const char* kNextKey = "nextMessage";
    static constexpr const char* kStencil = "Battle/images/ticker.png";
    static constexpr const char* kFont = "fonts/SkipStd-B.ttf";
    static constexpr float kFontSize = 20;

    static BattleTicker* create();
    bool init() override;

    void setMessages(const std::vector<std::string>& messages);
    void nextMessage(float);
    void rescheduleTickerLabel();
    void startLabelAction(engine::Label* label, float hold);
    engine::Vec2 getStartPosition(engine::Label* label) const;
    float getVelocity(engine::Label* label) const;
    void onEnter() override;
    void onExit() override;

    // The label on show, or null.
    engine::Label* getShownLabel() const;
    const std::deque<std::string>& getQueue() const { return queue; }
    engine::ClippingNode* getClippingNode() const { return clippingNode; }

    // The 32-bit MurmurHash2 of the text with its byte length as seed.
    static std::uint32_t hashOf(const std::string& text);

private:
    void scheduleNext(float firstDelay);

    engine::ClippingNode* clippingNode = nullptr;  // a child
    std::deque<std::string> queue;
    std::uint32_t listHash = 0;
    std::string firstMessage;
};
