/*
 * Records a URL at once and reports its load later, through the main-thread queue.
 */
#include "engine/ui/WebView.h"

#include "engine/base/Create.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

WebView* WebView::create() { return engine::create<WebView>(); }

WebView::WebView() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

WebView::~WebView() { *alive_ = false; }

void WebView::loadURL(const std::string& url) {
    url_ = url;
    std::weak_ptr<bool> alive = alive_;
    // The URL is captured by value, so two quick loads report one URL each, though getURL()
    // already gives the second.
    runOnMainThread([this, alive, url] {
        const std::shared_ptr<bool> stillAlive = alive.lock();
        if (stillAlive && *stillAlive) finishLoading(url);
    });
}

void WebView::finishLoading(const std::string& url) {
    // Read at delivery, so a hook set after loadURL is still called.
    if (!didFinishLoading_) return;
    // The hook may replace itself or release the view; call a copy.
    const LoadingCallback callback = didFinishLoading_;
    callback(this, url);
}

}  // namespace engine
