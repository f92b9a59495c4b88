#pragma once

// Told by the popup that offers to leave a deck unfinished.
class MonsterEditErrorPopupLayerDelegate {
public:
    virtual void onReEditButtonPushed() = 0;
    // Leave without saving.
    virtual void onBackOKButtonPushed() = 0;

protected:
    ~MonsterEditErrorPopupLayerDelegate() = default;
};
