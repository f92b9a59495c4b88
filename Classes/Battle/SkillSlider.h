#pragma once

#include "engine/base/Rect.h"
#include "engine/core/Node.h"

namespace engine {
class SamNode;
}

// The vertical slider of a large hand icon whose skill is ready: a circle the finger carries up
// and an arrow, both looping. Carrying the circle into the upper zone (y 165 and up, 110 above
// where it starts) invokes the skill. Main thread only.
class SkillSlider : public engine::Node {
public:
    static constexpr float kWidth = 190;
    static constexpr float kHeight = 440;
    static constexpr float kCircleX = 95;
    static constexpr float kCircleBottom = 55;
    static constexpr float kCircleTop = 440;
    static constexpr float kZoneBottom = 165;

    static SkillSlider* create();
    bool init() override;

    // Showing a hidden slider puts the circle back at the bottom.
    void setVisible(bool visible) override;
    // Moves the circle up or down, held between the bottom and the top.
    void addSliderPosition(float dy);
    // The circle lies in the invoke zone, edges included.
    bool isSkillInvoked() const;

    engine::SamNode* getCircle() const { return circle; }
    engine::SamNode* getArrow() const { return arrow; }
    static engine::Rect invokeZone() { return engine::Rect(0, kZoneBottom, kWidth, kHeight - kZoneBottom); }

private:
    engine::SamNode* circle = nullptr;  // children
    engine::SamNode* arrow = nullptr;
};
