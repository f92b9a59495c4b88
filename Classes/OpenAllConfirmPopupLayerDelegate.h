#pragma once

// Told when the player confirms receiving every pending reward at once.
class OpenAllConfirmPopupLayerDelegate {
public:
    virtual void openAllConfirmLayerOkButtonPushed() = 0;
};
