/*
 * Shows a web address inside a layout and keeps the web view in step with the page's timelines.
 * The create overloads load the layout and store address, title and way back; the web view itself
 * is made in onEnter, from the stored address. It starts hidden, appears when the animation
 * manager reports the end of the intro, and is hidden again when an outro is requested. Back runs
 * through that same outro before the layout changes.
 */
#include "Classes/Informations/InfoLayer.h"

#include "Classes/Chat/ChatBar.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/WebView.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Informations/InfoLayer";
constexpr const char* kIntroTimeline = "Intro";

}  // namespace

InfoLayer* InfoLayer::create() { return engine::create<InfoLayer>(); }

InfoLayer* InfoLayer::create(const std::string& url, const std::string& title, const std::string& backTo) {
    return create(url, title, backTo, LayoutNames::InfoLayer);
}

InfoLayer* InfoLayer::create(const std::string& url, const std::string& title, const std::string& backTo,
                             const std::string& layoutName) {
    auto* page = dynamic_cast<InfoLayer*>(kiv::createNodeFromCCB(layoutName));
    if (page == nullptr) return nullptr;
    // The setters come before the page enters a scene: the address is merely stored here, and
    // onEnter reads it once to make the web view.
    page->setBackTo(backTo);
    page->setTitle(title);
    page->setURL(url);
    return page;
}

std::string InfoLayer::getPageTitle() { return "お知らせ"; }

void InfoLayer::setTitle(const std::string& title) {
    title_ = title;
    if (titleHeader == nullptr) return;
    titleHeader->setTitle(title);
    // size() counts bytes, not characters: in UTF-8 ten kana are 30 bytes and leave the font size
    // alone, eleven are 33 bytes and set it to 24.
    if (title.size() > kLongTitleBytes) titleHeader->setFontSize(kLongTitleFontSize);
}

bool InfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "titleHeader") return kiv::assignMember(titleHeader, node);
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "webViewLayer") return kiv::assignMember(webViewLayer_, node);
    return false;
}

void InfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, webViewLayer_, "webViewLayer");
    if (mainMenu_ != nullptr) {
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
        if (ChatBar* chat = mainMenu_->getChatBar()) chat->setEnableChatBar(false);
    }
    if (titleHeader != nullptr) {
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(InfoLayer::onBackPushed);
    }
}

void InfoLayer::onEnter() {
    QVLayer::onEnter();
    loadWebView(url_);
    // Without this delegate the end of the intro is not reported here and the web view stays
    // hidden.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(this);
}

void InfoLayer::loadWebView(const std::string& url) {
    // A page makes one web view: when onEnter runs again, or a second address is passed, the
    // existing view stays as it is.
    if (webViewLayer_ == nullptr || webView_ != nullptr) return;
    const engine::Size frame = webViewLayer_->getContentSize();
    webView_ = kiv::createWebView(url, frame, kWebViewMargin, kWebViewMargin);
    // Anchor and position together centre the view: in a frame of 600 by 800 it sits at 300, 400.
    webView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    webView_->setPosition(frame.width / 2, frame.height / 2);
    // Shown once the page's intro has played.
    webView_->setVisible(false);
    webViewLayer_->addChild(webView_);
}

void InfoLayer::completedAnimationSequenceNamed(const std::string& name) {
    // The end of the intro is handled here and not passed on; other timeline names go to the base
    // class.
    if (name == kIntroTimeline) {
        if (webView_ != nullptr) webView_->setVisible(true);
        return;
    }
    QVLayer::completedAnimationSequenceNamed(name);
}

void InfoLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    QVLayer::outroWithCallback(target, selector);
    // Hidden as soon as the outro has been requested, not when it ends.
    if (webView_ != nullptr) webView_->setVisible(false);
}

void InfoLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(InfoLayer::backToMenu)); }

void InfoLayer::backToMenu() { kiv::transitionTo(backTo_.empty() ? LayoutNames::HomeLayer : backTo_); }
