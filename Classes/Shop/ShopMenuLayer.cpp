/*
 * Turns each button of the shop's menu into a delayed move: the yes sound, the outro, then the
 * next screen. Screens are reached by layout name through leaveFor, while the legal pages need an
 * InfoLayer built with an address and a title, so they pass their own move to leaveWith. Loading
 * checks the bound members, marks the bottom menu's entry and gives two labels a shadow.
 */
#include "Classes/Shop/ShopMenuLayer.h"

#include "Classes/Informations/InfoLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

// Titles handed to the InfoLayer for the three legal pages.
constexpr const char* kServiceTitle = "サービス内通貨ガイドライン";
constexpr const char* kTokuteiTitle = "特定商取引法に基づく表記";
constexpr const char* kShikinTitle = "資金決済法に基づく表示";

}  // namespace

ShopMenuLayer* ShopMenuLayer::create() { return engine::create<ShopMenuLayer>(); }

ShopMenuLayer::ShopMenuLayer() {
    // Added to the names that the ShopLayer constructor has already registered, so a single
    // checkAll covers both sets.
    members.add("lbl_staminarecover", staminaRecoverLabel_).add("lbl_expand", expandLabel_);
}

std::string ShopMenuLayer::getPageTitle() { return kPageTitle; }

const char* ShopMenuLayer::backLayout() const { return LayoutNames::OthersMenuLayer; }

std::function<void(engine::Ref*, engine::Control::EventType)> ShopMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Only selectors aimed at this screen are looked up; the names in the table must match those
    // in the layout.
    if (target != this) return {};
    return kiv::controlHandler<ShopMenuLayer>(this, name, {
        {"onStaminaRecoverPushed", &ShopMenuLayer::onStaminaRecoverPushed},
        {"onExpandMonsterBoxPushed", &ShopMenuLayer::onExpandMonsterBoxPushed},
        {"onServicePushed", &ShopMenuLayer::onServicePushed},
        {"onTokuteiPushed", &ShopMenuLayer::onTokuteiPushed},
        {"onShikinPushed", &ShopMenuLayer::onShikinPushed},
    });
}

void ShopMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu != nullptr) mainMenu->setSelectedMenu(MainMenuLayer::Others);
    setUpHeaderAndMenu();
    for (engine::Label* label : {staminaRecoverLabel_, expandLabel_}) {
        // A label missing from the layout is skipped and the other still gets its shadow.
        if (label == nullptr) continue;
        // The shadow is black at alpha 81 of 255, about 32 percent, set off by 2.8 in width and
        // -2.8 in height.
        kiv::setShadow(label, engine::Size(kLabelShadowOffset, -kLabelShadowOffset),
                       engine::Color4B(0, 0, 0, kLabelShadowAlpha));
    }
}

// The layout name is copied into a string on the way to leaveFor, so the pointer need not outlive
// the call.
void ShopMenuLayer::leaveForScreen(const char* layoutName) {
    playButtonSound();
    leaveFor(layoutName, kOutroTimeline);
}

void ShopMenuLayer::leaveForPage(const std::string& url, const std::string& title) {
    playButtonSound();
    // Address and title are captured by value, since the outro ends long after the caller's
    // strings are gone.
    leaveWith(
        [url, title] {
            // The page is built only when the outro has ended. The first layout name is where its
            // back button leads, the second is the page's own layout.
            InfoLayer* page = InfoLayer::create(url, title, LayoutNames::ShopMenuLayer, LayoutNames::ShopInfoLayer);
            kiv::transitionTo(page, LayoutNames::ShopInfoLayer);
        },
        kOutroTimeline);
}

void ShopMenuLayer::onStaminaRecoverPushed(engine::Ref*, engine::Control::EventType) {
    leaveForScreen(LayoutNames::ShopStaminaRecoverLayer);
}

void ShopMenuLayer::onExpandMonsterBoxPushed(engine::Ref*, engine::Control::EventType) {
    leaveForScreen(LayoutNames::ShopExpandMonsterBoxLayer);
}

void ShopMenuLayer::onServicePushed(engine::Ref*, engine::Control::EventType) {
    // The address is asked for at the push, not when the menu loads; the other two pages do the
    // same.
    leaveForPage(PageUrls::purchaseGuideline(), kServiceTitle);
}

void ShopMenuLayer::onTokuteiPushed(engine::Ref*, engine::Control::EventType) {
    leaveForPage(PageUrls::commercialTransactions(), kTokuteiTitle);
}

void ShopMenuLayer::onShikinPushed(engine::Ref*, engine::Control::EventType) {
    leaveForPage(PageUrls::paymentServices(), kShikinTitle);
}
