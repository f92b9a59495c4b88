#pragma once

class DungeonConfirmLayer;

// Told by the member confirmation that the player chose to join the battle it showed.
class DungeonConfirmLayerDelegate {
public:
    virtual void onConfirmIntrude(DungeonConfirmLayer* confirmation) = 0;

protected:
    ~DungeonConfirmLayerDelegate() = default;
};
