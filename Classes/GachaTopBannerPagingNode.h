#pragma once

#include "Classes/PagingLayer.h"

// The pager of the banner pager of the gacha top screen.
class GachaTopBannerPagingNode : public PagingLayer {
public:
    static GachaTopBannerPagingNode* create();
};
