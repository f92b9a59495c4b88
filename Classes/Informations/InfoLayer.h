#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class Layer;
class WebView;
}  // namespace engine

class MainMenuLayer;

// A web page by address under a header title (layout "InfoLayer" unless the opener names
// another), for the help and legal pages of the shop, gacha and policy screens. The page stays
// hidden until the screen's "Intro" timeline has ended and hides again for the outro; chat is
// not offered here. Back returns to the layout the page was opened from, or home. Main thread
// only.
class InfoLayer : public QVLayer {
public:
    static constexpr std::size_t kLongTitleBytes = 30;
    static constexpr float kLongTitleFontSize = 24;
    static constexpr float kWebViewMargin = 10;

    static InfoLayer* create();
    static InfoLayer* create(const std::string& url, const std::string& title, const std::string& backTo);
    // Null when the layout does not yield an InfoLayer.
    static InfoLayer* create(const std::string& url, const std::string& title, const std::string& backTo,
                             const std::string& layoutName);

    void setTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }
    void setBackTo(const std::string& layoutName) { backTo_ = layoutName; }
    const std::string& getBackTo() const { return backTo_; }
    void setURL(const std::string& url) { url_ = url; }
    const std::string& getURL() const { return url_; }
    engine::WebView* getWebView() const { return webView_; }

    void loadWebView(const std::string& url);
    void onBackPushed();
    void backToMenu();

    std::string getPageTitle() override;
    void onEnter() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    using QVLayer::outroWithCallback;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;

private:
    std::string backTo_;
    std::string title_ = "お知らせ";
    std::string url_;
    engine::WebView* webView_ = nullptr;  // owned by the node tree

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Layer* webViewLayer_ = nullptr;
};
