/*
 * Forwards percent and listeners to an engine slider that exists only once onNodeLoaded has run.
 * No copy is kept here, so anything set earlier is lost: load the layout first, then set percent
 * and listeners.
 */
#include "Classes/KivSliderControl.h"

#include <new>

KivSliderControl* KivSliderControl::create() {
    auto* control = new (std::nothrow) KivSliderControl();
    if (control == nullptr) return nullptr;
    control->autorelease();
    return control;
}

void KivSliderControl::setCurrentPercent(int percent) {
    if (slider_ != nullptr) slider_->setPercent(percent);
}

int KivSliderControl::getCurrentPercent() const { return slider_ != nullptr ? slider_->getPercent() : 0; }

void KivSliderControl::setOnValueChanged(const engine::Slider::PercentListener& listener) {
    if (slider_ != nullptr) slider_->addEventListener(listener);
}

void KivSliderControl::setOnSlideEnded(const engine::Slider::TouchListener& listener) {
    if (slider_ != nullptr) slider_->addTouchEventListener(listener);
}

void KivSliderControl::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // A repeated call keeps the first slider, with its percent and listeners, instead of stacking
    // a second child on it.
    if (slider_ != nullptr) return;
    slider_ = engine::Slider::create();
    if (slider_ == nullptr) return;
    slider_->setName("slider");
    slider_->loadBarTexture(kBarImage);
    slider_->loadSlidBallTextures(kBallImage, kBallImage, "");
    slider_->loadProgressBarTexture(kProgressImage);
    addChild(slider_);
    slider_->setPercent(0);
}
