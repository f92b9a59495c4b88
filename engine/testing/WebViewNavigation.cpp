/*
 * Consults the view's hook before loading; a null view or a refusal returns false without a call
 * to loadURL.
 */
#include "engine/testing/WebViewNavigation.h"

#include "engine/ui/WebView.h"

namespace engine::testing {

bool webViewNavigate(WebView* view, const std::string& url) {
    if (view == nullptr) return false;
    const WebView::ShouldStartLoading shouldStart = view->getOnShouldStartLoading();
    if (shouldStart && !shouldStart(view, url)) return false;
    view->loadURL(url);
    return true;
}

}  // namespace engine::testing
