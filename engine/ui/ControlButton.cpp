/*
 * Turns touches into control events and shows the title, colour, font and background that belong
 * to the current state. Each of these sits in a map keyed by state, where a state without an entry
 * falls back to NORMAL. Setters store a value and lead to needsLayout, which reads the maps again
 * and updates the label, the backgrounds and the content size. One touch at a time is tracked from
 * onTouchBegan until it ends or is cancelled, and the highlight flag doubles as the record of
 * whether that touch was last inside.
 */
#include "engine/ui/ControlButton.h"

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(Label::createWithSystemFont(title, fontName, fontSize), nullptr);
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    return create(Label::createWithSystemFont("", "", 12), background);
}

ControlButton* ControlButton::create(Label* label, Scale9Sprite* background) {
    return engine::create<ControlButton>(label, background);
}

ControlButton::~ControlButton() = default;

bool ControlButton::init(Label* label, Scale9Sprite* background) {
    if (label == nullptr || !Control::init()) return false;
    titleLabel_ = label;
    titleLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(titleLabel_, 1);
    // The label's own look becomes the NORMAL entry, which serves every state that has none of its
    // own.
    titles_[State::NORMAL] = label->getString();
    titleColors_[State::NORMAL] = label->getColor();
    // A label of any other kind gets no font entry, which applyTitleFont takes as the sign to
    // leave its font alone.
    if (label->getFontKind() == Label::FontKind::SYSTEM) {
        titleFonts_[State::NORMAL] = label->getSystemFontName();
        titleFontSizes_[State::NORMAL] = label->getSystemFontSize();
    } else if (label->getFontKind() == Label::FontKind::TTF) {
        const TTFConfig config = label->getTTFConfig();
        titleFonts_[State::NORMAL] = config.fontFilePath;
        titleFontSizes_[State::NORMAL] = config.fontSize;
    }
    if (background != nullptr) setBackgroundSpriteForState(background, State::NORMAL);
    needsLayout();
    return true;
}

template <class Value>
const Value* ControlButton::forState(const std::map<State, Value>& values, State state) {
    // Null comes back only when neither the state nor NORMAL has an entry. Otherwise the pointer
    // refers into the map and lasts until that entry is erased.
    auto it = values.find(state);
    if (it == values.end()) it = values.find(State::NORMAL);
    return it != values.end() ? &it->second : nullptr;
}

// --- Per-state look --------------------------------------------------------------------------

void ControlButton::setTitleForState(const std::string& title, State state) {
    titles_[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    const std::string* title = forState(titles_, state);
    return title != nullptr ? *title : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    titleColors_[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    const Color3B* color = forState(titleColors_, state);
    return color != nullptr ? *color : Color3B::WHITE;
}

void ControlButton::setTitleTTFForState(const std::string& fontFile, State state) {
    titleFonts_[state] = fontFile;
    needsLayout();
}

std::string ControlButton::getTitleTTFForState(State state) const {
    const std::string* font = forState(titleFonts_, state);
    return font != nullptr ? *font : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, State state) {
    titleFontSizes_[state] = size;
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(State state) const {
    const float* size = forState(titleFontSizes_, state);
    return size != nullptr ? *size : 0;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    auto it = backgrounds_.find(state);
    if (it != backgrounds_.end()) {
        // Setting the same sprite again stops here; going on would remove it with cleanup just to
        // add it back.
        if (it->second == sprite) return;
        Scale9Sprite* old = it->second;
        backgrounds_.erase(it);
        // Cleared before removeChild, which may drop the last reference and leave this pointer
        // dangling.
        if (old == currentBackground_) currentBackground_ = nullptr;
        removeChild(old, true);
    }
    // A null sprite just removes the entry, so the state shows the NORMAL background again, or
    // none if NORMAL has none.
    if (sprite != nullptr) {
        sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addChild(sprite, 0);
        backgrounds_[state] = sprite;
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame);
    // Passing a null sprite on would remove the present background; a failed creation leaves it in
    // place instead.
    if (sprite != nullptr) setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    Scale9Sprite* const* sprite = forState(backgrounds_, state);
    return sprite != nullptr ? *sprite : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // From here on layoutSize returns this size, whatever background or title is shown.
    hasPreferredSize_ = true;
    for (auto& [state, sprite] : backgrounds_) sprite->setPreferredSize(size);
    needsLayout();
}

std::string ControlButton::getTestText() const { return getTitleForState(getState()); }

// --- Layout ----------------------------------------------------------------------------------

void ControlButton::applyTitleFont(State state) {
    if (forState(titleFonts_, state) == nullptr) return;  // a bitmap-font title keeps its font
    // Name and size fall back separately: with NORMAL at size 24 and only a size of 30 set for
    // HIGHLIGHTED, highlighting keeps the NORMAL font and changes the size to 30.
    const std::string font = getTitleTTFForState(state);
    const float size = getTitleTTFSizeForState(state);
    // While the label already uses this system font, only its size can differ. A different name is
    // applied as a TTF configuration.
    if (titleLabel_->getFontKind() == Label::FontKind::SYSTEM && font == titleLabel_->getSystemFontName()) {
        if (titleLabel_->getSystemFontSize() != size) titleLabel_->setSystemFontSize(size);
        return;
    }
    const TTFConfig current = titleLabel_->getTTFConfig();
    if (current.fontFilePath != font || current.fontSize != size) titleLabel_->setTTFConfig(TTFConfig(font, size));
}

// Measures the title and the shown background, so needsLayout must update both before calling it.
// A background of zero size is passed over in favour of the title.
Size ControlButton::layoutSize() const {
    if (hasPreferredSize_) return preferredSize_;
    if (currentBackground_ != nullptr && currentBackground_->getContentSize() != Size::ZERO) {
        return currentBackground_->getContentSize();
    }
    return titleLabel_->getContentSize();
}

void ControlButton::needsLayout() {
    if (titleLabel_ == nullptr) return;  // still initialising
    const State state = getState();
    if (titleLabel_->getString() != getTitleForState(state)) titleLabel_->setString(getTitleForState(state));
    titleLabel_->setColor(getTitleColorForState(state));
    applyTitleFont(state);

    currentBackground_ = getBackgroundSpriteForState(state);
    // Backgrounds of all states remain children all the time; switching state only changes which
    // one is visible.
    for (auto& [key, sprite] : backgrounds_) sprite->setVisible(sprite == currentBackground_);

    const Size size = layoutSize();
    setContentSize(size);
    // Both children have a middle anchor, so a 120 by 40 button places them at (60, 20).
    const Vec2 centre(size.width / 2, size.height / 2);
    titleLabel_->setPosition(centre);
    if (currentBackground_ != nullptr) currentBackground_->setPosition(centre);
}

// --- Touch -----------------------------------------------------------------------------------

bool ControlButton::isTracking(const Touch* touch) const { return tracking_ && touch->getID() == trackedTouchId_; }

bool ControlButton::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked, so its moves and its end cannot disturb the
    // first.
    if (tracking_ || !canClaimTouches() || !isTouchInside(touch)) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    // The state changes before the event goes out, so a handler that asks for it already sees the
    // highlighted button.
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    // The highlight flag still tells where the previous move was. After a touch down, moves that
    // go inside, outside, outside, inside send DRAG_INSIDE, DRAG_EXIT, DRAG_OUTSIDE and
    // DRAG_ENTER.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    // Tracking and highlight are reset before the handlers run, so they find a released button
    // that can take a new touch.
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlButton::onTouchCancelled(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    setHighlighted(false);
    // Sent wherever the touch lies, and without a TOUCH_UP event, so handlers waiting for
    // TOUCH_UP_INSIDE do not take a cancelled touch for a press.
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace engine
