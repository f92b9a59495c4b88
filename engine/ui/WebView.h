#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Node.h"

namespace engine {

// A web page area without a browser: it records the URL it shows and reports loads through its
// hooks. loadURL loads without asking the should-start hook, and the finish hook is called
// through the main-thread queue in the next frame (not at all once the view is destroyed).
// Navigations started by the page are simulated by testing::webViewNavigate, which asks the
// should-start hook first. Background transparency and page scaling are stored only.
class WebView : public Node {
public:
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;
    using LoadingCallback = std::function<void(WebView* sender, const std::string& url)>;

    static WebView* create();

    WebView();
    ~WebView() override;

    void loadURL(const std::string& url);
    // The URL last loaded; "" before the first load.
    const std::string& getURL() const { return url_; }

    void setOnShouldStartLoading(ShouldStartLoading callback) { shouldStartLoading_ = std::move(callback); }
    const ShouldStartLoading& getOnShouldStartLoading() const { return shouldStartLoading_; }
    void setOnDidFinishLoading(LoadingCallback callback) { didFinishLoading_ = std::move(callback); }
    const LoadingCallback& getOnDidFinishLoading() const { return didFinishLoading_; }
    void setOnDidFailLoading(LoadingCallback callback) { didFailLoading_ = std::move(callback); }
    const LoadingCallback& getOnDidFailLoading() const { return didFailLoading_; }

    void setBackgroundTransparent(bool transparent) { backgroundTransparent_ = transparent; }
    bool isBackgroundTransparent() const { return backgroundTransparent_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    bool isScalesPageToFit() const { return scalesPageToFit_; }

private:
    void finishLoading(const std::string& url);

    std::string url_;
    ShouldStartLoading shouldStartLoading_;
    LoadingCallback didFinishLoading_;
    LoadingCallback didFailLoading_;
    bool backgroundTransparent_ = false;
    bool scalesPageToFit_ = false;
    // Shared with queued closures, which skip their work once the view is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
