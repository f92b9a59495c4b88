#pragma once

#include "Classes/PagingLayer.h"

// A pager that wraps around. The caller puts a copy of the last real page first and a copy of
// the first real page last, and starts on page 1; when a copy comes into view the content jumps
// to the real page it copies. With fewer than three pages it does not wrap.
class PagingLoopLayer : public PagingLayer {
public:
    static PagingLoopLayer* create();

    bool init() override;
    void update(float dt) override;
};
