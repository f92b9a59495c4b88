#pragma once

class PopupLayer;

// Told once when a message popup has finished closing, with the value of the button that closed
// it. Popups never delete their delegate.
class PopupLayerDelegate {
public:
    virtual void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) = 0;
};
