#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Slider.h"

// The slider of the options screen, in the game's own images. The engine slider is made when
// the layout has loaded; until then the setters do nothing and the percent reads 0.
class KivSliderControl : public engine::Node, public engine::NodeLoadedListener {
public:
    static constexpr const char* kBarImage = "OthersCCB/images/sliderBack.png";
    static constexpr const char* kBallImage = "OthersCCB/images/switchThumb.png";
    static constexpr const char* kProgressImage = "OthersCCB/images/sliderProgress.png";

    // Constructed and handed to the release pool; the plain node has nothing to initialise.
    static KivSliderControl* create();

    void setCurrentPercent(int percent);
    int getCurrentPercent() const;
    // Told of every change the player makes.
    void setOnValueChanged(const engine::Slider::PercentListener& listener);
    // Told of every touch event on the slider; callers pick the end they need.
    void setOnSlideEnded(const engine::Slider::TouchListener& listener);

    engine::Slider* getSlider() const { return slider_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Slider* slider_ = nullptr;  // child
};
