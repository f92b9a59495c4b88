/*
 * Builds the page for one notice and routes its two exits. Loading the layout binds the members
 * and then wires menu, header and scroll view to the page; setInfo then fills the card and sizes
 * the scroll area from it, so the notice has to come after the load. Back and close both play the
 * outro first and change layouts in its callback. Where close leads is read from the list's static
 * next layer name, not stored here.
 */
#include "Classes/Informations/InfoDetailLayer.h"

#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoDetailInfoLayer.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Informations/InfoDetailLayer";
constexpr const char* kPageTitle = "お知らせ";

}  // namespace

InfoDetailLayer* InfoDetailLayer::create() { return engine::create<InfoDetailLayer>(); }

InfoDetailLayer* InfoDetailLayer::createInfoDetailLayer(Info* info) {
    auto* page = dynamic_cast<InfoDetailLayer*>(kiv::createNodeFromCCB(LayoutNames::InfoDetailLayer));
    // The cast also gives null when the root of the layout is of another class.
    if (page == nullptr) return nullptr;
    page->setInfo(info);
    return page;
}

InfoDetailLayer::~InfoDetailLayer() {
    if (info_ != nullptr) info_->release();
}

std::string InfoDetailLayer::getPageTitle() { return kPageTitle; }

bool InfoDetailLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "titleHeader") return kiv::assignMember(titleHeader, node);
    if (memberName == "closeButton") return kiv::assignMember(closeButton_, node);
    if (memberName == "scrollView") return kiv::assignMember(scrollView_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> InfoDetailLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onClosePushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
}

void InfoDetailLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, closeButton_, "closeButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, scrollView_, "scrollView");
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Home);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(InfoDetailLayer::onBackPushed);
    }
    if (scrollView_ != nullptr) {
        scrollView_->setDelegate(this);
        // The card is not bound by name: it is the scroll view's container, and a container of
        // another class leaves infoLayer_ null, so setInfo has no card to fill.
        infoLayer_ = dynamic_cast<InfoDetailInfoLayer*>(scrollView_->getContainer());
    }
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, infoLayer_, "scrollView's InfoDetailInfoLayer");
    if (infoLayer_ != nullptr) infoLayer_->setOutroDoer(this);
}

void InfoDetailLayer::setInfo(Info* info) {
    // Retaining before releasing keeps the notice alive when the same one is set again and this
    // page holds its last reference.
    if (info != nullptr) info->retain();
    if (info_ != nullptr) info_->release();
    info_ = info;
    if (infoLayer_ == nullptr || scrollView_ == nullptr) return;
    // The card lays out the notice first, since its height follows the text. The scroll view then
    // takes that height, and only then is the minimum offset read, because it depends on the
    // content size.
    infoLayer_->setInfo(info);
    scrollView_->setContentSize(infoLayer_->getContentSize());
    scrollView_->setContentOffset(engine::Vec2(scrollView_->getContentOffset().x, scrollView_->minContainerOffset().y));
}

void InfoDetailLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(InfoDetailLayer::transitionToNextLayer));
}

void InfoDetailLayer::transitionToNextLayer() {
    const std::string next = InfoListLayer::getNextLayerName();
    if (next.empty()) {
        QVLogger::log(QVLogger::Debug, "%s:%d Set next layer name!", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // Empties the notice cache before moving on; the notice shown here stays valid through the
    // page's own retain.
    InfoListLayer::resetLoadedFlag();
    kiv::transitionTo(next);
}

void InfoDetailLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(InfoDetailLayer::transitionToInfoListLayer));
}

// The list's next layer name stays in its statics, so its close button still knows where to go.
void InfoDetailLayer::transitionToInfoListLayer() { kiv::transitionTo(LayoutNames::InfoListLayer); }
