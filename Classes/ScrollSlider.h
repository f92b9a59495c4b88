#pragma once

#include "engine/core/LayerColor.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

// The thin scroll indicator beside a table or scroll view: a track and a thumb, each of three
// pieces, whose length and position follow the view's content height and offset every frame
// while the indicator is on screen. Hidden while the content is not taller than the view.
class ScrollSlider : public engine::LayerColor {
public:
    // Null when its images are missing.
    static ScrollSlider* create(engine::ScrollView* view, float width);
    bool initWithScrollAndWidth(engine::ScrollView* view, float width);

    // Shortens the track by `top` points at the top and `bottom` at the bottom.
    void adjustSliderFrameTopAndBottomInsets(int top, int bottom);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    struct Range {
        float low;
        float high;
        float length;
        float y;
    };
    Range thumbRange(float contentHeight, float viewHeight, float offset) const;
    void placeTrackMiddle(float bottomY, float span);

    engine::Sprite* trackMiddle_ = nullptr;
    engine::Sprite* trackTop_ = nullptr;
    engine::Sprite* trackBottom_ = nullptr;
    engine::Sprite* thumbMiddle_ = nullptr;
    engine::Sprite* thumbTop_ = nullptr;
    engine::Sprite* thumbBottom_ = nullptr;
    float unitHeight_ = 0;
    engine::ScrollView* view_ = nullptr;  // not owned
    bool insetsSet_ = false;
    int topInset_ = 0;
    int bottomInset_ = 0;
};
