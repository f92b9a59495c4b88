/*
 * Draws a scroll indicator from six sprites and recomputes the thumb each frame. Creation places
 * the track and hides the slider; update then reads the view's size and offset, gets the thumb's
 * limits from thumbRange, trims the thumb to them and shows it. Insets change both the track and
 * the scale the thumb is mapped to.
 */
#include "Classes/ScrollSlider.h"

#include <algorithm>
#include <new>

#include "Classes/KivUtils.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

ScrollSlider* ScrollSlider::create(engine::ScrollView* view, float width) {
    auto* slider = new (std::nothrow) ScrollSlider();
    if (slider == nullptr) return nullptr;
    // A slider that fails to initialise is not yet autoreleased, so it is deleted directly.
    if (!slider->initWithScrollAndWidth(view, width)) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool ScrollSlider::initWithScrollAndWidth(engine::ScrollView* view, float width) {
    if (view == nullptr) return false;
    const float viewHeight = view->getViewSize().height;
    if (!engine::LayerColor::init(engine::Color4B(127, 127, 127, 0), width, viewHeight)) return false;
    view_ = view;
    trackMiddle_ = kiv::createSprite("slider_back.png");
    trackTop_ = kiv::createSprite("slider_back_top.png");
    trackBottom_ = kiv::createSprite("slider_back_bottom.png");
    thumbMiddle_ = kiv::createSprite("slider.png");
    thumbTop_ = kiv::createSprite("slider_top.png");
    thumbBottom_ = kiv::createSprite("slider_bottom.png");
    // Checked before any piece is used or added, as the code below and update dereference all six.
    for (engine::Sprite* piece : {trackMiddle_, trackTop_, trackBottom_, thumbMiddle_, thumbTop_, thumbBottom_}) {
        if (piece == nullptr) return false;
    }

    const float centreX = width / 2;
    trackTop_->setAnchorPoint(engine::Vec2(0.5f, 1));
    trackTop_->setPosition(centreX, viewHeight);
    trackBottom_->setAnchorPoint(engine::Vec2(0.5f, 0));
    trackBottom_->setPosition(centreX, 0);
    placeTrackMiddle(0, viewHeight);
    unitHeight_ = thumbMiddle_->getContentSize().height;
    // The middle piece grows upwards from its bottom edge, and the caps hang outwards from its two
    // ends, so update can place all three from one position and one length.
    thumbMiddle_->setAnchorPoint(engine::Vec2(0.5f, 0));
    thumbTop_->setAnchorPoint(engine::Vec2(0.5f, 0));
    thumbBottom_->setAnchorPoint(engine::Vec2(0.5f, 1));

    addChild(trackMiddle_, 1);
    addChild(trackTop_, 2);
    addChild(trackBottom_, 2);
    addChild(thumbMiddle_, 3);
    addChild(thumbTop_, 4);
    addChild(thumbBottom_, 4);
    setVisible(false);
    return true;
}

// The track's middle piece fills the span above the bottom piece's top, less both caps.
void ScrollSlider::placeTrackMiddle(float bottomY, float span) {
    const float capHeights = trackTop_->getContentSize().height + trackBottom_->getContentSize().height;
    trackMiddle_->setAnchorPoint(engine::Vec2(0.5f, 0));
    trackMiddle_->setPosition(getContentSize().width / 2, bottomY + trackBottom_->getContentSize().height);
    // With a span of 400, caps of 10 each and an image 20 high, the scale is (400 - 20) / 20 = 19.
    trackMiddle_->setScaleY((span - capHeights) / trackMiddle_->getContentSize().height);
}

void ScrollSlider::adjustSliderFrameTopAndBottomInsets(int top, int bottom) {
    topInset_ = top;
    bottomInset_ = bottom;
    const float viewHeight = view_->getViewSize().height;
    trackTop_->setPosition(getContentSize().width / 2, viewHeight - top);
    trackBottom_->setPosition(getContentSize().width / 2, static_cast<float>(bottom));
    // Reads the bottom piece's position, so that piece has to be moved first. For a view 400 high
    // with insets of 30 and 20, the track runs from 20 to 370, a span of 350.
    placeTrackMiddle(trackBottom_->getPositionY(), viewHeight - top - bottom);
    insetsSet_ = true;
}

void ScrollSlider::onEnter() {
    engine::LayerColor::onEnter();
    scheduleUpdate();
}

void ScrollSlider::onExit() {
    unscheduleUpdate();
    engine::LayerColor::onExit();
}

// Low and high bound the thumb's middle piece, leaving room for the caps, while length and y
// describe the whole thumb. The offset is 0 at the content's bottom and negative above it. For a
// view of 400, content of 1600 and offset -1200, the thumb is 100 long and starts at 300; with
// insets of 30 and 20 it is 87.5 long and starts at 282.5, ending at 370.
ScrollSlider::Range ScrollSlider::thumbRange(float contentHeight, float viewHeight, float offset) const {
    const float bottomCap = thumbBottom_->getContentSize().height;
    const float topCap = thumbTop_->getContentSize().height;
    if (!insetsSet_) {
        return {bottomCap, viewHeight - topCap, viewHeight * (viewHeight / contentHeight),
                getContentSize().height * (-offset / contentHeight)};
    }
    const float trackLength = viewHeight - topInset_ - bottomInset_;
    const float trackBottomY = trackBottom_->getPositionY();
    return {trackBottomY + bottomCap, viewHeight - topInset_ - topCap, trackLength * (viewHeight / contentHeight),
            trackBottomY + trackLength * (-offset / contentHeight)};
}

void ScrollSlider::update(float) {
    const float contentHeight = view_->getContentSize().height;
    const float viewHeight = view_->getViewSize().height;
    // Past this test the content height is above zero, so thumbRange can divide by it.
    if (contentHeight <= viewHeight) {
        setVisible(false);
        return;
    }
    const Range range = thumbRange(contentHeight, viewHeight, view_->getContentOffset().y);
    const float bottomCap = thumbBottom_->getContentSize().height;
    const float topCap = thumbTop_->getContentSize().height;
    float middleLength = range.length - (bottomCap + topCap);
    float middleBottom = range.y + bottomCap;
    // Scrolling past an end shortens the thumb against that end. With the sizes above, caps of 10
    // and offset 40, the middle would start at 0 with length 80; it becomes 70 long from 10. The
    // position is clamped only afterwards, since the overlap is measured from the unclamped one.
    if (middleBottom < range.low) middleLength -= range.low - middleBottom;
    if (middleBottom + middleLength > range.high) middleLength -= middleBottom + middleLength - range.high;
    middleBottom = std::min(std::max(middleBottom, range.low), range.high);
    // For very long content the caps alone exceed the computed length; they then stay visible,
    // touching each other.
    if (middleLength <= 0) middleLength = 0;

    const float centreX = getContentSize().width / 2;
    thumbMiddle_->setPosition(centreX, middleBottom);
    thumbMiddle_->setScaleY(middleLength / unitHeight_);
    thumbTop_->setPosition(centreX, middleBottom + middleLength);
    thumbBottom_->setPosition(centreX, middleBottom);
    setVisible(true);
}
