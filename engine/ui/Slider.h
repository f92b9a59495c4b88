#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace engine {

class Sprite;

// A horizontal bar with a ball, the size of its bar texture, placed by its centre. A touch on
// the bar sets the percentage to trunc(100 * x / bar width), clamped to 0..100, where x is the
// touch's distance from the bar's left edge; the percentage listener hears of it on the began
// and on every move. setPercent from code tells no one.
class Slider : public Layer {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED = 0 };
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using PercentListener = std::function<void(Ref* sender, EventType event)>;
    using TouchListener = std::function<void(Ref* sender, TouchEventType event)>;

    static Slider* create();

    Slider();
    bool init() override;

    // A missing file leaves the part out (and is logged by the sprite).
    void loadBarTexture(const std::string& file);
    // Empty names leave those states without an image.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    void loadProgressBarTexture(const std::string& file);

    void setPercent(int percent);
    int getPercent() const { return percent_; }

    void addEventListener(const PercentListener& listener) { percentListener_ = listener; }
    void addTouchEventListener(const TouchListener& listener) { touchListener_ = listener; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool isTracking(const Touch* touch) const;
    Sprite* replacePart(Sprite* old, const std::string& file, int z);
    void setPercentFromTouch(const Touch* touch);
    void placeParts();
    void showBall();
    void sendTouchEvent(TouchEventType type);
    void sendPercentChanged();

    Sprite* bar_ = nullptr;  // children
    Sprite* progressBar_ = nullptr;
    Sprite* ballNormal_ = nullptr;
    Sprite* ballPressed_ = nullptr;
    Sprite* ballDisabled_ = nullptr;
    int percent_ = 0;
    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
    PercentListener percentListener_;
    TouchListener touchListener_;
};

}  // namespace engine
