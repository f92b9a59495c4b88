#pragma once

#include <string>

namespace engine {
class WebView;
}

namespace engine::testing {

// A navigation started by the page: asks the view's should-start hook (none means yes) and
// loads the URL only when it agrees. Returns whether it loaded.
bool webViewNavigate(WebView* view, const std::string& url);

}  // namespace engine::testing
