#pragma once

class PagingContentLayer;

// Told by a page when the player touches something on it.
class PagingContentLayerDelegate {
public:
    virtual void onTouchContent(PagingContentLayer* page, int value) = 0;

protected:
    ~PagingContentLayerDelegate() = default;
};
