/*
 * Checks the container once per frame and, past either end, moves it by the width of all real
 * pages, where the same content stands.
 */
#include "Classes/PagingLoopLayer.h"

#include "engine/base/Create.h"

namespace {
constexpr float kWrapMargin = 20;
}

PagingLoopLayer* PagingLoopLayer::create() { return engine::create<PagingLoopLayer>(); }

bool PagingLoopLayer::init() {
    if (!PagingLayer::init()) return false;
    scheduleUpdate();
    return true;
}

void PagingLoopLayer::update(float) {
    // Two pages are copies. With three real pages at width 640, x -2560 becomes -640.
    const int realPages = pageCount() - 2;
    if (container_ == nullptr || realPages < 1) return;
    const float width = windowWidth();
    const float x = container_->getPositionX();
    float shift = 0;
    if (x > kWrapMargin - width) {
        shift = -width * realPages;
        pageIndex_ += realPages;
    } else if (x < -width * realPages - kWrapMargin) {
        shift = width * realPages;
        pageIndex_ -= realPages;
    } else {
        return;
    }
    container_->setPositionX(x + shift);
    // onTouchMoved measures from here, so a drag goes on without a jump.
    if (dragStartX_ != -1) dragStartX_ += shift;
}
