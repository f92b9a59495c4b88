#pragma once

#include <map>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Control.h"

namespace engine {

class Label;
class Scale9Sprite;
class SpriteFrame;

// A push button: a title label and a scale-9 background, each chosen per state. A state with
// no title, colour, font or background of its own uses the normal state's. The size is the
// preferred size when one is set, otherwise the current background's (the title's when there
// is no background or it is empty).
//
// Touch: the began is claimed inside the bounding box (in the parent's space) when the button
// is enabled, touch-enabled, visible with every ancestor and not tracking a touch already; it
// highlights and sends TOUCH_DOWN. Moves send DRAG_ENTER / DRAG_EXIT when the touch crosses
// the edge (the highlight follows) and DRAG_INSIDE / DRAG_OUTSIDE otherwise. The end clears
// the highlight and sends TOUCH_UP_INSIDE or TOUCH_UP_OUTSIDE; a cancel sends TOUCH_CANCEL.
// After onTouchCancelled the rest of that touch is ignored.
class ControlButton : public Control {
public:
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(Label* label, Scale9Sprite* background);

    ~ControlButton() override;
    // The label may not be null; the background may.
    bool init(Label* label, Scale9Sprite* background);

    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    // A font file (or, for a system-font title, the font name).
    void setTitleTTFForState(const std::string& fontFile, State state);
    std::string getTitleTTFForState(State state) const;
    void setTitleTTFSizeForState(float size, State state);
    float getTitleTTFSizeForState(State state) const;
    Label* getTitleLabel() const { return titleLabel_; }

    // The sprite becomes a child; null removes the state's own background.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    // The one shown for the current state.
    Scale9Sprite* getBackgroundSprite() const { return currentBackground_; }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    // Stored only.
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    void needsLayout() override;
    // The current title.
    std::string getTestText() const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    template <class Value>
    static const Value* forState(const std::map<State, Value>& values, State state);
    bool isTracking(const Touch* touch) const;
    void applyTitleFont(State state);
    Size layoutSize() const;

    Label* titleLabel_ = nullptr;  // a child
    std::map<State, std::string> titles_;
    std::map<State, Color3B> titleColors_;
    std::map<State, std::string> titleFonts_;
    std::map<State, float> titleFontSizes_;
    std::map<State, Scale9Sprite*> backgrounds_;  // children
    Scale9Sprite* currentBackground_ = nullptr;
    Size preferredSize_;
    bool hasPreferredSize_ = false;
    bool zoomOnTouchDown_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
};

}  // namespace engine
