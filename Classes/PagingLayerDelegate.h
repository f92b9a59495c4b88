#pragma once

class PagingContentLayer;

// Told by a pager of the page it scrolls to and of touches on its pages.
class PagingLayerDelegate {
public:
    virtual void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) = 0;
    virtual void onScrollTo(int pageIndex) = 0;

protected:
    ~PagingLayerDelegate() = default;
};
