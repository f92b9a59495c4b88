/*
 * Holds one process-wide pointer to the installed banner queue, null until setCurrent stores one.
 */
#include "Classes/BannerQueue.h"

namespace {

BannerQueue*& installedQueue() {
    static BannerQueue* queue = nullptr;
    return queue;
}

}  // namespace

BannerQueue* BannerQueue::current() { return installedQueue(); }

void BannerQueue::setCurrent(BannerQueue* queue) { installedQueue() = queue; }
