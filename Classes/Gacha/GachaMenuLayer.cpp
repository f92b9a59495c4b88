/*
 * Shows the gacha menu around a scrolling panel and fills that panel from the server. The
 * constructor binds the layout members and makes the request, onNodeLoaded sets up the menu, title
 * and scroll view, onEnter sends the request, and requestCompleted hands the answer to the panel.
 * The panel is found by casting the scroll view's container, so a layout with another container
 * simply goes without it. The request's delegate also serves as the flag that this screen still
 * wants an answer.
 */
#include "Classes/Gacha/GachaMenuLayer.h"

#include "Classes/API/GachaDetails.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/Gacha/GachaMenuInfoLayer.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/ScrollSlider.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kPageTitle = "ガチャ";

}  // namespace

GachaMenuLayer* GachaMenuLayer::create() { return engine::create<GachaMenuLayer>(); }

GachaMenuLayer::GachaMenuLayer() {
    members_.add("mainMenu", mainMenu_).add("titleHeader", titleHeader).add("scrollView", scrollView_);
    request_ = new HomeApi::GachaDetails(this);
}

GachaMenuLayer::~GachaMenuLayer() {
    // Cut the link before letting go: release() gives up only this screen's reference, and a
    // request still held elsewhere must not call back into a destroyed layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string GachaMenuLayer::getPageTitle() { return kPageTitle; }

bool GachaMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (auto* panel = dynamic_cast<GachaMenuInfoLayer*>(target)) return panel->onResolveCCBCCControlSelector(target, name);
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void GachaMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Gacha);
        mainMenu_->setOutroDoer(this);
        if (mainMenu_->getChatBar() != nullptr) mainMenu_->getChatBar()->setEnableChatBar(false);
    }
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    if (scrollView_ == nullptr) return;
    // Only y moves, to the container's lowest offset; x stays as the layout set it.
    scrollView_->setContentOffset(engine::Vec2(scrollView_->getContentOffset().x, scrollView_->minContainerOffset().y));
    if (ScrollSlider* slider = ScrollSlider::create(scrollView_, kSliderWidth)) {
        // Counted back from the right edge of the view: a view 320 wide puts the slider at x =
        // 309.
        slider->setPosition(engine::Vec2(scrollView_->getViewSize().width - kSliderRightMargin, 0));
        scrollView_->addChild(slider);
    }
    if (auto* panel = dynamic_cast<GachaMenuInfoLayer*>(scrollView_->getContainer())) panel->setOutroDoer(this);
    // The container stays above the view: behind it, the view (which swallows its touches) would
    // take every touch before the panel's buttons.
}

void GachaMenuLayer::onEnter() {
    QVLayer::onEnter();
    // After onExit the delegate is null, so entering again sends nothing and puts up no indicator
    // that no answer would take down.
    if (request_->getDelegate() == nullptr) return;
    request_->sendRequest(nullptr, true, true);
    addActivityIndicator(true, false);
}

void GachaMenuLayer::onExit() {
    // Nothing here sets the delegate again, so leaving the screen ends its interest in the request
    // for good.
    request_->setDelegate(nullptr);
    QVLayer::onExit();
}

void GachaMenuLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        if (mainMenu_ != nullptr) mainMenu_->mainMenuTransition(mainMenu_->getMenuItem(MainMenuLayer::Home));
    });
}

void GachaMenuLayer::requestCompleted(HomeApiAccessor* accessor, int) {
    // Taken down before the checks, so that an answer that cannot be used still ends the wait.
    removeActivityIndicator(true);
    auto* panel = scrollView_ != nullptr ? dynamic_cast<GachaMenuInfoLayer*>(scrollView_->getContainer()) : nullptr;
    if (panel == nullptr || accessor->responseDictionary == nullptr) return;
    engine::Dictionary* body = accessor->responseDictionary;
    // An entry of another type becomes null in the cast, and the panel is called all the same.
    panel->setGachaDetails(dynamic_cast<engine::Dictionary*>(body->get("details")),
                           dynamic_cast<engine::Array*>(body->get("promotion_kivs")));
}

void GachaMenuLayer::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, accessor);
}
