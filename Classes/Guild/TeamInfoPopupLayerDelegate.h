#pragma once

// Kept by the guild detail popup for its opener; the popup tells it nothing.
class TeamInfoPopupLayerDelegate {
public:
    virtual ~TeamInfoPopupLayerDelegate() = default;
};
