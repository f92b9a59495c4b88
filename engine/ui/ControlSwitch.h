#pragma once

#include <string>

#include "engine/ui/Control.h"

namespace engine {

class Label;
class Sprite;

// An on/off switch the size of its mask. A tap toggles it; a drag of more than 7 points sets
// it by the half in which the touch ended (the right half is on). VALUE_CHANGED is sent only
// for changes the user made: setOn sends nothing.
class ControlSwitch : public Control {
public:
    static constexpr float kDragThreshold = 7.0f;

    // The labels may be null.
    static ControlSwitch* create(Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumb, Label* onLabel,
                                 Label* offLabel);
    bool init(Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumb, Label* onLabel, Label* offLabel);

    bool isOn() const { return on_; }
    // The animation is drawing only.
    void setOn(bool on, bool animated = false);
    // "on" or "off", so that a tree dump shows the state.
    std::string getTestText() const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool isTracking(const Touch* touch) const;
    void addPart(Node* part, int z);
    void showState();
    void setOnByUser(bool on);

    Sprite* onSprite_ = nullptr;  // children
    Sprite* offSprite_ = nullptr;
    Label* onLabel_ = nullptr;
    Label* offLabel_ = nullptr;
    bool on_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
    bool dragged_ = false;
};

}  // namespace engine
